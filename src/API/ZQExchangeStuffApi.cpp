#include "API/ZQExchangeStuffApi.h"

namespace zq {

QString ZQExchangeStuffApi::requestUrl() const { return QStringLiteral("/zzharu/integral/pointSwap.action"); }

std::optional<QVariantMap> ZQExchangeStuffApi::requestArgument() {
  setRequestParams({{QStringLiteral("id"), stuffId},
                    {QStringLiteral("point"), pointsRequired},
                    {QStringLiteral("reqId"), uniqueId.isNull() ? QStringLiteral("") : uniqueId}});
  return ZQParamsApi::requestArgument();
}

}  // namespace zq
