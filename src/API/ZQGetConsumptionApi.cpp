#include "API/ZQGetConsumptionApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQGetConsumptionApi::requestUrl() const {
  return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/zzharu/tradeclient/getOrderList.action"));
}

}  // namespace zq
