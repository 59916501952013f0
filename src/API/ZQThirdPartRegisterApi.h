#pragma once
// Registers through an outside platform, or binds one to the logged-in user. The reply is a user record
// (ZQUser::getUserWithDatasource).
#include "API/ZQParamsApi.h"

namespace zq {

class ZQThirdPartRegisterApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
};

}  // namespace zq
