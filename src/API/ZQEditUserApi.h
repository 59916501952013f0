#pragma once
// Edits one part of the user's profile; the envelope is the answer.
#include "API/ZQRequest.h"

namespace zq {

class ZQEditUserApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
