#include "API/ZQPaymentCoinPayApi.h"

#include <QJsonObject>

#include "models/ReplyReading.h"

namespace zq {

QString ZQPaymentCoinPayApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/coinPay.action"); }

QVariantMap ZQPaymentCoinPayApi::requestParams() const {
  return {{QStringLiteral("outOrderNo"), outOrderNo.isNull() ? QStringLiteral("") : outOrderNo},
          {QStringLiteral("orderNo"), orderNo.isNull() ? QStringLiteral("") : orderNo},
          {QStringLiteral("totalFee"), totalFee}};
}

bool ZQPaymentCoinPayApi::parseResponseWithJSONObject(const QJsonValue& json) {
  const QJsonValue data = json.toObject().value(QLatin1String("data"));
  if (!data.isUndefined() && !data.isNull()) {
    const QJsonObject values = data.toObject();
    coin = static_cast<float>(read::real(values, QLatin1String("coin")));
    ticketBalance = read::int64(values, QLatin1String("ticketBalance"));
  }
  return true;
}

}  // namespace zq
