#pragma once
// Registers the anonymous device account and receives its session token.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQAutoRegisterApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  // The session token of the reply; empty when the reply has none.
  QString token;

  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  QString requestUrl() const override;
};

}  // namespace zq
