/*
 * Creates the order request for a top-up, converting the price to whole fen, and pulls the order
 * number out of the reply.
 */
#include "API/ZQCreatePayOrderApi.h"

#include <QJsonObject>

#include "models/ReplyReading.h"

namespace zq {

QString ZQCreatePayOrderApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/order.action"); }

ZQCreatePayOrderApi::ZQCreatePayOrderApi(const QString& outOrderNo, quint64 type, qint64 num, double totalFee) {
  // Rounding matters for the fee: 19.99 * 100.0 lands just below 1999 in binary floating point,
  // and cutting it off would send 1998.
  setRequestParams({{QStringLiteral("outOrderNo"), outOrderNo.isNull() ? QStringLiteral("") : outOrderNo},
                    {QStringLiteral("type"), type},
                    {QStringLiteral("num"), num},
                    {QStringLiteral("totalFee"), qRound64(totalFee * 100.0)}});
}

QString ZQCreatePayOrderApi::getOrderNoFromResponseJSONObject(const QJsonValue& reply) {
  // A reply or "data" that is not an object reads as an empty object, so the lookup simply finds
  // nothing.
  return read::text(reply.toObject().value(QLatin1String("data")).toObject(), QLatin1String("orderNo"));
}

}  // namespace zq
