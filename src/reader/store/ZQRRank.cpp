/*
 * Fills a ranking and its short book list from reply dictionaries, key by key; the factory lays
 * the defaults down first so that the reply's values win.
 */
#include "reader/store/ZQRRank.h"

#include <QJsonArray>

#include "reader/book/ZQRRecordFields.h"

namespace zq {

void ZQRRankItem::setPropertyValueFromDict(const QJsonObject& dict) {
  using L = QLatin1String;
  rrecord::copyInteger(dict, L("id"), bookId);
  rrecord::copyText(dict, L("name"), name);
  rrecord::copyText(dict, L("cover"), cover);
}

void ZQRRank::initialize() {
  type = 2;
  name = QStringLiteral("");
  cover = QStringLiteral("");
  bookList.reset();
}

void ZQRRank::setPropertyValueFromDict(const QJsonObject& dict) {
  using L = QLatin1String;
  rrecord::copyInteger(dict, L("rankId"), rankId);
  rrecord::copyInteger(dict, L("rankType"), type);
  rrecord::copyText(dict, L("name"), name);
  rrecord::copyText(dict, L("desc"), desc);
  rrecord::copyInteger(dict, L("bookCount"), bookCounts);
  rrecord::copyText(dict, L("cover"), cover);
  QList<ZQRRankItemPtr> items;
  const QJsonValue list = dict.value(L("bookList"));
  if (list.isArray()) {
    for (const QJsonValue& element : list.toArray()) {
      auto item = std::make_shared<ZQRRankItem>();
      // An element that is no object still yields a blank item, so [{...}, 5] gives two items, the
      // second with bookId 0.
      if (element.isObject()) item->setPropertyValueFromDict(element.toObject());
      items.append(std::move(item));
    }
  }
  bookList = items;
}

std::shared_ptr<ZQRRank> ZQRRank::initWithDictionary(const std::optional<QJsonObject>& dict) {
  // An absent dictionary gives null, while an empty one gives a ranking with the defaults and an
  // empty, not absent, book list.
  if (!dict) return nullptr;
  auto rank = std::make_shared<ZQRRank>();
  rank->initialize();
  rank->setPropertyValueFromDict(*dict);
  return rank;
}

}  // namespace zq
