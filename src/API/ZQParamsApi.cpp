#include "API/ZQParamsApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

std::optional<QVariantMap> ZQParamsApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
