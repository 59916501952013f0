/*
 * Supplies the address and the processed parameters of the statistics POST, both passed through
 * ZQRequestAgent.
 */
#include "ads/ZQOpenAdCountApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQOpenAdCountApi::requestUrl() const {
  return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/upload/clickAdvert"));
}

std::optional<QVariantMap> ZQOpenAdCountApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
