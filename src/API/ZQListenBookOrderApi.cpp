/*
 * Builds the order parameters from the public fields and reads the service's order number from the
 * reply.
 */
#include "API/ZQListenBookOrderApi.h"

#include <QJsonObject>

#include "account/ZQUserManager.h"
#include "models/ReplyReading.h"

namespace zq {

QString ZQListenBookOrderApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/order.action"); }

// The client's number is made once, here, so building the parameters again from the same object
// repeats it unless outOrderNo is changed.
ZQListenBookOrderApi::ZQListenBookOrderApi()
    : outOrderNo(paymentV3OutOrderNoWithUserId(ZQUserManager::shareUserManager().activeUserId())) {}

QString ZQListenBookOrderApi::paymentV3OutOrderNoWithUserId(qint64 userId) {
  // User 42 at 1700000000.5 seconds gives "i:42-1700000000.500000"; the 'f' format keeps the
  // number out of exponent notation.
  return QStringLiteral("i:%1-%2").arg(userId).arg(read::nowSeconds(), 0, 'f', 6);
}

QVariantMap ZQListenBookOrderApi::requestParams() const {
  // Turns a null text into an empty one, so unset fields still go out as texts.
  const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
  QVariantMap params{{QStringLiteral("outOrderNo"), text(outOrderNo)},
                     {QStringLiteral("type"), tradeType},
                     {QStringLiteral("id"), productId},
                     {QStringLiteral("opType"), opType},
                     {QStringLiteral("num"), productCount},
                     {QStringLiteral("totalFee"), totalPrice},
                     {QStringLiteral("attach"), text(attach)}};
  // A whole-book order names no single items, so the key is left out entirely.
  if (tradeType != kTradeTypeWholeBook) params.insert(QStringLiteral("items"), text(productItems));
  return params;
}

bool ZQListenBookOrderApi::parseResponseWithJSONObject(const QJsonValue& json) {
  if (json.isObject()) {
    orderNo = read::text(json.toObject().value(QLatin1String("data")).toObject(), QLatin1String("orderNo"));
  }
  // Any reply is accepted; one that is not an object leaves orderNo as it was.
  return true;
}

}  // namespace zq
