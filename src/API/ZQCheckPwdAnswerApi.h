#pragma once
// Checks the answers to an account's security questions; the envelope is the answer.
// The answers travel in the query because the service reads them there.
#include "API/ZQRequest.h"

namespace zq {

class ZQCheckPwdAnswerApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
