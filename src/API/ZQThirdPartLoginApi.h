#pragma once
// Logs in with an outside platform's open id. The reply is a user record (ZQUser::getUserWithDatasource).
#include "API/ZQRequest.h"

namespace zq {

class ZQThirdPartLoginApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
