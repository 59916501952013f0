/*
 * Reads premium picks from JSON; the list reader sends each object element through the single-pick
 * reader.
 */
#include "models/ZQBoutiqueBook.h"

#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;
}

std::shared_ptr<ZQBoutiqueBook> ZQBoutiqueBook::boutiqueBookWithDict(const QJsonObject& dict) {
  auto b = std::make_shared<ZQBoutiqueBook>();
  b->cover = read::text(dict, L("cover"));
  b->name = read::text(dict, L("name"));
  const QJsonValue id = dict.value(L("id"));
  // The kind is tested first because the field is optional: a missing, null or boolean id leaves
  // it without a value, so it can't be mistaken for a book whose id is 0.
  if (id.isDouble() || id.isString()) b->bookId = read::int64(dict, L("id"));
  b->author = read::text(dict, L("author"));
  b->announcer = read::text(dict, L("announcer"));
  b->desc = read::text(dict, L("desc"));
  b->typeName = read::text(dict, L("typeName"));
  return b;
}

ZQOptionalList<ZQBoutiqueBook> ZQBoutiqueBook::boutiqueBooksWithDicts(const QJsonArray& dicts) {
  ZQList<ZQBoutiqueBook> books;
  for (const QJsonValue& element : dicts) {
    if (element.isObject()) books.append(boutiqueBookWithDict(element.toObject()));
  }
  if (books.isEmpty()) return std::nullopt;
  return books;
}

}  // namespace zq
