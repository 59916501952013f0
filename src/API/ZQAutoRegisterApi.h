#pragma once
// Registers the anonymous device account and receives its session token.
#include "API/ZQRequest.h"

namespace zq {

class ZQAutoRegisterApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;
  // The session token of the reply; empty when the reply has none.
  QString token;

  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
