#pragma once
// Logs in with an account and the password digest. The reply is a user record (ZQUser::getUserWithDatasource).
#include "API/ZQRequest.h"

namespace zq {

class ZQLoginApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
