#pragma once
// Gives a device that is not logged in a guest account for purchases. Its password is the
// MD5 (hex) of the device identifier, as the service expects; it is never logged.
// The reply is a user record (ZQUser::getUserWithDatasource).
#include "API/ZQParamsApi.h"

namespace zq {

class ZQForIAPRegisterApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QVariantMap requestParams() const override;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
};

}  // namespace zq
