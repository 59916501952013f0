#include "API/ZQExchangeStuffApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQExchangeStuffApi::requestUrl() const { return QStringLiteral("/zzharu/integral/pointSwap.action"); }

std::optional<QVariantMap> ZQExchangeStuffApi::requestArgument() {
  setRequestParams({{QStringLiteral("id"), stuffId},
                    {QStringLiteral("point"), pointsRequired},
                    {QStringLiteral("reqId"), uniqueId.isNull() ? QStringLiteral("") : uniqueId}});
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
