/*
 * Builds the recommendation request and sorts its reply by `resType`. Both parsers read "list"
 * through recommendListBooks and stop before changing any member when it is no array, the slot
 * parser with false and the discount parser with true. With a list, they keep "idList" in `ids`,
 * clear the books of an earlier reply and publish the new ones both as records and as `datas`.
 */
#include "reader/store/ZQRRecommendBookListApi.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zq {

namespace {
// The reply's "list" entries as blank records filled from them; none without a list.
std::optional<ZQList<ZQRRecommendBook>> recommendListBooks(const QJsonObject& reply) {
  const QJsonValue list = reply.value(QLatin1String("list"));
  if (!list.isArray()) return std::nullopt;
  ZQList<ZQRRecommendBook> books;
  for (const QJsonValue& entry : list.toArray()) {
    if (!entry.isObject()) continue;
    auto book = std::make_shared<ZQRRecommendBook>();
    book->setPropertyValueFromDict(entry.toObject());
    books.append(std::move(book));
  }
  return books;
}
}  // namespace

std::shared_ptr<ZQRRecommendBookListApi> ZQRRecommendBookListApi::initWithTypes(const std::optional<QString>& types,
                                                                                const std::optional<QString>& ids,
                                                                                qint64 size) {
  auto api = std::make_shared<ZQRRecommendBookListApi>();
  api->types = types;
  api->ids = ids;
  api->size = size;
  return api;
}

std::optional<QVariantMap> ZQRRecommendBookListApi::roughArgument() const {
  QVariantMap arguments{{QStringLiteral("size"), size}, {QStringLiteral("p"), page}};
  // An absent value leaves its key out of the query, which differs from sending an empty text.
  if (types) arguments.insert(QStringLiteral("types"), *types);
  if (ids) arguments.insert(QStringLiteral("ids"), *ids);
  return arguments;
}

bool ZQRRecommendBookListParser::parseWithAPI(const ZQRRequest& api) { return parseWithJSONObject(replyOf(api)); }

bool ZQRRecommendBookListParser::parseWithJSONObject(const QJsonValue& reply) {
  const QJsonObject object = reply.toObject();
  const auto books = recommendListBooks(object);
  if (!books) return false;
  ids = object.value(QLatin1String("idList"));
  m_slotBooks.clear();
  QVariantList lists;
  // One pass per slot fixes the order of the lists, and a slot without books still gets an empty
  // one. Books of types 17, 15, 17 give lists of 1, 0, 2, 0 and 0.
  for (const qint64 slot : kZQRRecommendSlots) {
    ZQList<ZQRRecommendBook> ofSlot;
    for (const auto& book : *books)
      if (book->resType == slot) ofSlot.append(book);
    m_slotBooks.append(ofSlot);
    lists.append(QVariant::fromValue(ofSlot));
  }
  setDatas(lists);
  return true;
}

bool ZQRDiscountListParser::parseWithAPI(const ZQRRequest& api) { return parseWithJSONObject(replyOf(api)); }

bool ZQRDiscountListParser::parseWithJSONObject(const QJsonValue& reply) {
  const QJsonObject object = reply.toObject();
  const auto books = recommendListBooks(object);
  if (!books) return true;
  ids = object.value(QLatin1String("idList"));
  // A page's books replace those of the page before; they are not added to them.
  m_books.clear();
  QVariantList datas;
  for (const auto& book : *books) {
    if (book->resType != 18) continue;
    m_books.append(book);
    datas.append(QVariant::fromValue(book));
  }
  setDatas(datas);
  return true;
}

}  // namespace zq
