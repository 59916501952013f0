#include "app/ZQGetStrategyApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

std::optional<QVariantMap> ZQGetStrategyApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
