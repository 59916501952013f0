/*
 * Fills recommended reader books from JSON objects. The filling step overlays a record with the
 * keys that are present, so the result depends on what the record held before: initWithDictionary
 * starts from empty texts, the list method from null ones.
 */
#include "models/ZQRRecommendBook.h"

#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;

// An absent key and an explicit null count alike as holding nothing.
bool holds(const QJsonObject& o, QLatin1String key) {
  const QJsonValue v = o.value(key);
  return !v.isUndefined() && !v.isNull();
}
}  // namespace

void ZQRRecommendBook::initialize() {
  bookId = 0;
  resType = 0;
  name = QStringLiteral("");
  cover = QStringLiteral("");
  author = QStringLiteral("");
  type = QStringLiteral("");
  desc = QStringLiteral("");
  contentState = 0;
  readers = 0;
}

std::shared_ptr<ZQRRecommendBook> ZQRRecommendBook::initWithDictionary(const QJsonObject& dict) {
  auto book = std::make_shared<ZQRRecommendBook>();
  // Has to come before the filling, since it would wipe the values just read.
  book->initialize();
  book->setPropertyValueFromDict(dict);
  return book;
}

void ZQRRecommendBook::setPropertyValueFromDict(const QJsonObject& dict) {
  const auto setText = [&](QString& field, QLatin1String key) {
    if (!holds(dict, key)) return;
    const QString text = read::textOrNumber(dict, key);
    // An empty text is not null and does replace the old value; a null result leaves the field
    // alone.
    if (!text.isNull()) field = text;
  };
  const auto setInteger = [&](qint64& field, QLatin1String key) {
    // Without the key test, filling a record a second time from a partial object would overwrite
    // integers whose keys are absent.
    if (holds(dict, key)) field = read::int64(dict, key);
  };
  setText(name, L("name"));
  setText(author, L("author"));
  setText(cover, L("cover"));
  setText(desc, L("desc"));
  setInteger(bookId, L("id"));
  setInteger(resType, L("reType"));
  setText(type, L("type"));
  setInteger(contentState, L("contentState"));
  setInteger(readers, L("readers"));
  setText(adTags, L("adTags"));
}

ZQOptionalList<ZQRRecommendBook> ZQRRecommendBook::recommendBooksWithDicts(const QJsonArray& dicts) {
  ZQList<ZQRRecommendBook> books;
  for (const QJsonValue& element : dicts) {
    if (!element.isObject()) continue;
    auto book = std::make_shared<ZQRRecommendBook>();
    book->setPropertyValueFromDict(element.toObject());
    books.append(std::move(book));
  }
  // An empty array and one without any objects end the same way, so a list that is returned has at
  // least one book.
  if (books.isEmpty()) return std::nullopt;
  return books;
}

}  // namespace zq
