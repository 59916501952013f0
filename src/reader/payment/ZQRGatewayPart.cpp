/*
 * Breaks a gateway reply into its named parts, each with its own decoded result.
 */
#include "reader/payment/ZQRGatewayPart.h"

#include <QJsonArray>
#include <QJsonObject>

#include "API/ZQBatchOperationApi.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

QList<ZQRGatewayPart> zqrGatewayParts(const QJsonValue& reply) {
  QList<ZQRGatewayPart> parts;
  const QJsonValue list = reply.toObject().value(QLatin1String("list"));
  if (!list.isArray()) return parts;
  for (const QJsonValue& entry : list.toArray()) {
    const QJsonValue name = entry.toObject().value(QLatin1String("name"));
    ZQRGatewayPart part;
    // An entry without a usable name or result still becomes a part, so the parts match the
    // reply's list in number and order.
    part.action = name.isString() ? ZQRRequest::actionName(name.toString()) : QString();
    part.reply = ZQBatchOperationApi::decodedResultOfItem(entry);
    parts.append(part);
  }
  return parts;
}

}  // namespace zq
