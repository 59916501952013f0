#pragma once
// Asks whether an account name or nickname is taken; the envelope is the answer.
#include "API/ZQRequest.h"

namespace zq {

class ZQCheckAccountExistApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
