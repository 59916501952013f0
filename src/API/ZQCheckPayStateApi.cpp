#include "API/ZQCheckPayStateApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQCheckPayStateApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/payCallback.action"); }

std::optional<QVariantMap> ZQCheckPayStateApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

ZQCheckPayStateApi::ZQCheckPayStateApi(const QString& orderNo) {
  setRequestParams(
      {{QStringLiteral("orderNo"), orderNo.isNull() ? QStringLiteral("") : orderNo}, {QStringLiteral("payType"), 4}});
}

}  // namespace zq
