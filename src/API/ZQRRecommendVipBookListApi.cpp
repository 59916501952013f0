/*
 * Builds the query for a page of recommended books and keeps the raw reply values beside the
 * parsed books.
 */
#include "API/ZQRRecommendVipBookListApi.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zq {

QVariantMap ZQRRecommendVipBookListApi::requestParams() const {
  QVariantMap params{{QStringLiteral("size"), size}, {QStringLiteral("p"), page}};
  if (types) params.insert(QStringLiteral("types"), *types);
  if (ids) params.insert(QStringLiteral("ids"), *ids);
  return params;
}

bool ZQRRecommendVipBookListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  const QJsonObject reply = json.toObject();
  idsData = reply.value(QLatin1String("idList"));
  listData = reply.value(QLatin1String("list"));
  // toArray() gives an empty array when "list" is missing or not an array, so such a reply is read
  // like an empty list.
  recommandVipReadBooks = ZQRRecommendBook::recommendBooksWithDicts(listData.toArray());
  return recommandVipReadBooks.has_value();
}

}  // namespace zq
