#pragma once
// The shape most endpoint classes share: the caller's parameters (or those an initialiser
// stored) are signed by the request agent and sent to the class's path with its method.
// A class that builds its parameters from fields when the call starts sets them, then
// answers this class's argument.
#include "API/ZQRequest.h"

namespace zq {

class ZQParamsApi : public ZQRequest {
 public:
  ZQParamsApi() = default;
  explicit ZQParamsApi(QVariantMap params) : ZQRequest(std::move(params)) {}

  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
