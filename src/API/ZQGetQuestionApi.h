#pragma once
// Fetches the security questions of an account; the caller reads the reply as it is.
#include "API/ZQRequest.h"

namespace zq {

class ZQGetQuestionApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
