/*
 * Builds the query arguments for the ranking requests and turns their replies into records held in
 * `datas`. Each parser's parseWithAPI checks the request's class and hands the reply to
 * parseWithJSONObject, which fails when "list" is missing or null and otherwise sets `datas`. The
 * page parser and the combined one share rankingBooks, so a book is read the same way from either
 * reply.
 */
#include "reader/store/ZQRRankListApi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "reader/book/ZQRListStatus.h"
#include "base/InternalNullExtention.h"
#include "reader/framework/network/ZQRGatewayParallelApi.h"

namespace zq {

std::shared_ptr<ZQRRankListApi> ZQRRankListApi::initWithRankType(const QString& rankTypes, qint64 pageSize) {
  auto api = std::make_shared<ZQRRankListApi>();
  api->rankTypes = rankTypes;
  api->size = pageSize;
  return api;
}

std::optional<QVariantMap> ZQRRankListApi::roughArgument() const {
  return QVariantMap{{QStringLiteral("size"), size}, {QStringLiteral("rankTypes"), rankTypes}};
}

std::shared_ptr<ZQRRankBookListApi> ZQRRankBookListApi::initWithRankId(qint64 rankId, qint64 referId, qint64 size) {
  auto api = std::make_shared<ZQRRankBookListApi>();
  api->rankId = rankId;
  api->referId = referId;
  api->size = size;
  return api;
}

std::optional<QVariantMap> ZQRRankBookListApi::roughArgument() const {
  return QVariantMap{
      {QStringLiteral("rankId"), rankId}, {QStringLiteral("referId"), referId}, {QStringLiteral("size"), size}};
}

bool ZQRRankListParser::parseWithAPI(const ZQRRequest& api) {
  // Another request's reply counts as parsed but leaves `datas` as it was.
  if (!dynamic_cast<const ZQRRankListApi*>(&api)) return true;
  return parseWithJSONObject(replyOf(api));
}

bool ZQRRankListParser::parseWithJSONObject(const QJsonValue& reply) {
  const QJsonValue list = reply.toObject().value(QLatin1String("list"));
  if (list.isUndefined() || list.isNull()) return false;
  QVariantList ranks;
  for (const QJsonValue& element : list.toArray()) {
    // initialize is not called, so a ranking without "rankType" keeps type 0 here, not the 2 that
    // initWithDictionary would give.
    auto rank = std::make_shared<ZQRRank>();
    if (element.isObject()) rank->setPropertyValueFromDict(element.toObject());
    // An element that is no object never gets a book list, so it is dropped along with rankings
    // whose list is empty.
    if (rank->bookList && !rank->bookList->isEmpty()) ranks.append(QVariant::fromValue(rank));
  }
  setDatas(ranks);
  return true;
}

QVariantList ZQRRankBookListParser::rankingBooks(const QJsonArray& list) {
  QVariantList books;
  for (const QJsonValue& element : list) {
    if (!element.isObject()) continue;
    auto book = std::make_shared<ZQRRankingBook>();
    book->setPropertyValueFromDict(element.toObject());
    books.append(QVariant::fromValue(book));
  }
  return books;
}

bool ZQRRankBookListParser::parseWithAPI(const ZQRRequest& api) {
  const QJsonObject reply = replyOf(api).toObject();
  // The status is checked before the request's class, so a refused reply fails whichever request
  // it belongs to.
  if (!zqrAcceptListStatus(reply, *this)) return false;
  const auto* own = dynamic_cast<const ZQRRankBookListApi*>(&api);
  if (!own) return true;
  rankId = own->rankId;
  return parseWithJSONObject(reply);
}

bool ZQRRankBookListParser::parseWithJSONObject(const QJsonValue& reply) {
  const QJsonValue list = reply.toObject().value(QLatin1String("list"));
  if (list.isUndefined() || list.isNull()) return false;
  setDatas(rankingBooks(list.toArray()));
  return true;
}

QString ZQRRankCombineParser::titleForRankType(qint64 type) {
  switch (type) {
    case 1: return QStringLiteral("付费畅销榜");
    case 2: return QStringLiteral("付费新书榜");
    case 3: return QStringLiteral("免费好评榜");
    case 4: return QStringLiteral("免费新书榜");
    default: return QString();
  }
}

bool ZQRRankCombineParser::parseWithAPI(const ZQRRequest& api) {
  if (!dynamic_cast<const ZQRGatewayParallelApi*>(&api)) return true;
  return parseWithJSONObject(replyOf(api));
}

bool ZQRRankCombineParser::parseWithJSONObject(const QJsonValue& reply) {
  const QJsonValue list = reply.toObject().value(QLatin1String("list"));
  if (list.isUndefined() || list.isNull()) return false;
  QVariantList results;
  for (const QJsonValue& element : list.toArray()) {
    // An element that is no object still adds an empty map, so an entry's index matches that of
    // its call.
    const QJsonObject call = element.toObject();
    QVariantMap entry;
    const QJsonValue result = call.value(QLatin1String("result"));
    if (result.isString()) {
      // "result" is JSON held as text and needs a second parse; text that does not parse gives an
      // empty object, and the entry gets no "list" key.
      const QJsonObject inner = QJsonDocument::fromJson(result.toString().toUtf8()).object();
      const QJsonValue books = inner.value(QLatin1String("list"));
      if (books.isArray()) entry.insert(QStringLiteral("list"), ZQRRankBookListParser::rankingBooks(books.toArray()));
    }
    const QJsonValue name = call.value(QLatin1String("name"));
    if (!name.isUndefined() && !name.isNull()) {
      QString title = QStringLiteral("");
      const QString marker = QStringLiteral("rankType=");
      for (const QString& piece : ReplyValue(name).text().split(QLatin1Char('&'))) {
        // For "a?rankType=3&size=6" the first piece has the marker at 2, so the number is read
        // from index 11 and gives value 3; "size=6" is skipped.
        const qsizetype at = piece.indexOf(marker);
        if (at < 0 || at + marker.size() >= piece.size()) continue;
        const qint64 n = leadingInteger(QStringView(piece).mid(at + marker.size()),
                                        std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
        entry.insert(QStringLiteral("value"), n);
        // Out of this range titleForRankType returns a null string; the guard keeps the empty,
        // non-null one.
        if (n >= 1 && n <= 4) title = titleForRankType(n);
      }
      entry.insert(QStringLiteral("name"), title);
    }
    results.append(entry);
  }
  setDatas(results);
  return true;
}

}  // namespace zq
