#pragma once
// Registers an account with a password digest and a nickname. The reply is a user record
// (ZQUser::getUserWithDatasource).
#include "API/ZQRequest.h"

namespace zq {

class ZQManualRegisterApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
