#include "API/ZQGetConsumptionApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQGetConsumptionApi::requestUrl() const {
  return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/zzharu/tradeclient/getOrderList.action"));
}

std::optional<QVariantMap> ZQGetConsumptionApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
