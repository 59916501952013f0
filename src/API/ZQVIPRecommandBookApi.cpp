/*
 * Builds the query for one page of a VIP book list and turns the reply into books, with the raw
 * values kept beside them.
 */
#include "API/ZQVIPRecommandBookApi.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zq {

QVariantMap ZQVIPRecommandBookApi::requestParams() const {
  QVariantMap params{{QStringLiteral("type"), type},
                     {QStringLiteral("typeId"), typeID},
                     {QStringLiteral("returnIds"), returnIds},
                     {QStringLiteral("p"), page},
                     {QStringLiteral("size"), size}};
  if (ids) params.insert(QStringLiteral("ids"), *ids);
  return params;
}

bool ZQVIPRecommandBookApi::parseResponseWithJSONObject(const QJsonValue& json) {
  const QJsonObject reply = json.toObject();
  // Both raw values are stored before the parse, so they are set even when this returns false.
  idsData = reply.value(QLatin1String("ids"));
  listData = reply.value(QLatin1String("list"));
  // A missing or non-array "list" becomes an empty array.
  recommandVipBooks = ZQVipBook::vipRecommandBookListWithDicts(listData.toArray());
  return recommandVipBooks.has_value();
}

}  // namespace zq
