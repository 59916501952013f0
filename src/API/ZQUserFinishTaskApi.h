#pragma once
// Reports a finished task. The parameters are built from the fields when the call
// starts.
#include "API/ZQRequest.h"

namespace zq {

class ZQUserFinishTaskApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;
  qint64 taskId = 0;
  // The current time in milliseconds since 1970, set by the caller.
  qint64 reqId = 0;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
