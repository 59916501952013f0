/*
 * Builds the query from the public fields each time it is asked for, so page and ids can change
 * between calls, and keeps the reply's ids and picks.
 */
#include "API/ZQBoutiqueBookApi.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace zq {

QVariantMap ZQBoutiqueBookApi::requestParams() const {
  QVariantMap params{{QStringLiteral("dsize"), pageSize}, {QStringLiteral("p"), pageNum}};
  if (!ids.isEmpty()) {
    QStringList texts;
    texts.reserve(ids.size());
    for (qint64 id : ids) texts.append(QString::number(id));
    // Ids 3 and 7 become the single text [3,7], without quotes.
    params.insert(QStringLiteral("ids"), QStringLiteral("[%1]").arg(texts.join(QLatin1Char(','))));
  }
  return params;
}

bool ZQBoutiqueBookApi::parseResponseWithJSONObject(const QJsonValue& json) {
  // Answers true with the old results still in place, so true alone does not prove that a new page
  // arrived.
  if (!json.isObject()) return true;
  const QJsonObject reply = json.toObject();
  pageIds = reply.value(QLatin1String("ids"));
  boutiqueBooks = ZQBoutiqueBook::boutiqueBooksWithDicts(reply.value(QLatin1String("list")).toArray());
  return true;
}

}  // namespace zq
