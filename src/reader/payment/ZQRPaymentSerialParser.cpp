/*
 * Walks the parts of a combined reply to one verdict, gathering balances and at most one error on
 * the way; parseWithAPI admits only a gateway request and hands its reply to parseWithJSONObject,
 * which does the reading.
 */
#include "reader/payment/ZQRPaymentSerialParser.h"

#include <QJsonObject>

#include "API/ZQReplyValues.h"
#include "reader/framework/network/ZQRGatewaySerialApi.h"
#include "reader/payment/ZQRGatewayPart.h"
#include "reader/payment/ZQRPaymentOrderApi.h"

namespace zq {

bool ZQRPaymentSerialParser::parseWithAPI(const ZQRRequest& api) {
  if (!dynamic_cast<const ZQRGatewaySerialApi*>(&api)) return false;
  return parseWithJSONObject(replyOf(api));
}

bool ZQRPaymentSerialParser::parseWithJSONObject(const QJsonValue& reply) {
  if (!reply.isObject()) return false;
  bool orderAccepted = false;
  bool paymentAccepted = false;
  for (const ZQRGatewayPart& part : zqrGatewayParts(reply)) {
    const bool isOrder = part.action == QLatin1String("order.action");
    const bool isPayment = part.action == QLatin1String("coinPay.action");
    const QJsonObject object = part.reply ? part.reply->toObject() : QJsonObject();
    // Read before the status is looked at, because a refused payment returns below and its
    // balances would be lost.
    if (isPayment) m_balances.readPaymentData(object.value(QLatin1String("data")), true, false);
    const std::optional<qint64> status = replyInteger(object.value(QLatin1String("status")));
    // An accepted part of some other action changes neither flag, and the reading goes on to the
    // next part.
    if (status == 0) {
      orderAccepted = orderAccepted || isOrder;
      paymentAccepted = paymentAccepted || isPayment;
      continue;
    }
    // A refused part, or one whose reply says nothing readable, ends the reading.
    if (status) {
      if (isOrder) setError(ZQRPaymentOrderParser::orderErrorWithStatus(*status));
      if (isPayment) setError(ZQRPaymentCoinPayParser::payErrorWithStatus(*status));
    }
    return false;
  }
  return orderAccepted && paymentAccepted;
}

}  // namespace zq
