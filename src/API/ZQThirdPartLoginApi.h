#pragma once
// Logs in with an outside platform's open id. The reply is a user record (ZQUser::getUserWithDatasource).
#include "API/ZQParamsApi.h"

namespace zq {

class ZQThirdPartLoginApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
};

}  // namespace zq
