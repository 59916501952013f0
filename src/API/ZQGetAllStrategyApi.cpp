#include "API/ZQGetAllStrategyApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

std::optional<QVariantMap> ZQGetAllStrategyApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
