#pragma once
// Asks the service to mail a password reset to an address; the envelope is the answer.
#include "API/ZQRequest.h"

namespace zq {

class ZQSendPasswordEmailApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
