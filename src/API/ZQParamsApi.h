#pragma once
// The shape most endpoint classes share: the caller's parameters (or those an initialiser
// stored) are signed by the request agent and sent with the GET of the class's path.
#include "API/ZQRequest.h"

namespace zq {

class ZQParamsApi : public ZQRequest {
 public:
  ZQParamsApi() = default;
  explicit ZQParamsApi(QVariantMap params) : ZQRequest(std::move(params)) {}

  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
