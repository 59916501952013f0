#pragma once
// Changes the password (old and new digests); the envelope is the answer.
#include "API/ZQRequest.h"

namespace zq {

class ZQUpdateUserInfoApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
