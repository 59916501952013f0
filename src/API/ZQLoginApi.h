#pragma once
// Logs in with an account and the password digest. The reply is a user record (ZQUser::getUserWithDatasource).
#include "API/ZQParamsApi.h"

namespace zq {

class ZQLoginApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
};

}  // namespace zq
