#pragma once
// Registers an account with a password digest and a nickname. The reply is a user record
// (ZQUser::getUserWithDatasource).
#include "API/ZQParamsApi.h"

namespace zq {

class ZQManualRegisterApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
};

}  // namespace zq
