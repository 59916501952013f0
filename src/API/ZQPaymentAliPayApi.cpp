#include "API/ZQPaymentAliPayApi.h"

#include <QJsonObject>

#include "models/ReplyReading.h"

namespace zq {

QString ZQPaymentAliPayApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/alipayAppOrder.action"); }

QVariantMap ZQPaymentAliPayApi::requestParams() const {
  return {{QStringLiteral("outOrderNo"), outOrderNo.isNull() ? QStringLiteral("") : outOrderNo},
          {QStringLiteral("orderNo"), orderNo.isNull() ? QStringLiteral("") : orderNo}};
}

bool ZQPaymentAliPayApi::parseResponseWithJSONObject(const QJsonValue& json) {
  aliPayUrl = read::text(json.toObject().value(QLatin1String("data")).toObject(), QLatin1String("orderInfo"));
  return !aliPayUrl.isNull();
}

}  // namespace zq
