/*
 * Asks about one order by its number and offers a separate check that reads the settled state from
 * a reply.
 */
#include "API/ZQCheckPayStateApi.h"

#include <QJsonObject>
#include <limits>

#include "base/InternalNullExtention.h"

namespace zq {

QString ZQCheckPayStateApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/payCallback.action"); }

ZQCheckPayStateApi::ZQCheckPayStateApi(const QString& orderNo) {
  // A null order number is sent as an empty text.
  setRequestParams(
      {{QStringLiteral("orderNo"), orderNo.isNull() ? QStringLiteral("") : orderNo}, {QStringLiteral("payType"), 4}});
}

bool ZQCheckPayStateApi::orderIsSettled(const QJsonValue& reply) {
  // In Qt, toObject() on anything but an object gives an empty object, so a missing level ends as
  // an undefined value, not an error.
  const QJsonValue value =
      reply.toObject().value(QLatin1String("data")).toObject().value(QLatin1String("orderState"));
  // A number 1 and a text "1" both become "1" here; other kinds give a null text.
  const QString text = value.isDouble() ? QString::number(value.toDouble(), 'f', 0) : value.toString();
  return leadingInteger(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()) == 1;
}

}  // namespace zq
