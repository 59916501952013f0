#pragma once
// Registers through an outside platform, or binds one to the logged-in user. The reply is a user record
// (ZQUser::getUserWithDatasource).
#include "API/ZQRequest.h"

namespace zq {

class ZQThirdPartRegisterApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
