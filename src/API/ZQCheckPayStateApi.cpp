#include "API/ZQCheckPayStateApi.h"

namespace zq {

QString ZQCheckPayStateApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/payCallback.action"); }

ZQCheckPayStateApi::ZQCheckPayStateApi(const QString& orderNo) {
  setRequestParams(
      {{QStringLiteral("orderNo"), orderNo.isNull() ? QStringLiteral("") : orderNo}, {QStringLiteral("payType"), 4}});
}

}  // namespace zq
