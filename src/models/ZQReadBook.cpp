#include "models/ZQReadBook.h"

#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;
}

void ZQReadBook::setPropertyValueFromDict(const QJsonValue& dict) {
  const auto object = read::object(dict);
  if (!object) return;
  const QJsonObject& o = *object;
  // A member that is missing or null leaves its field as it was.
  auto has = [&o](QLatin1String key) {
    const QJsonValue value = o.value(key);
    return !value.isUndefined() && !value.isNull();
  };
  if (has(L("id"))) bookId = read::int64(o, L("id"));
  if (has(L("name"))) name = read::text(o, L("name"));
  if (has(L("cover"))) cover = read::text(o, L("cover"));
  if (has(L("author"))) author = read::text(o, L("author"));
  if (has(L("type"))) type = read::text(o, L("type"));
  if (has(L("desc"))) desc = read::text(o, L("desc"));
  if (has(L("contentState"))) contentState = read::int64(o, L("contentState"));
}

ZQOptionalList<ZQReadBook> ZQReadBook::searchBooksWithDicts(const QJsonValue& array) {
  auto books = getSearchReadBookListWithDatasource(array);
  if (!books || books->isEmpty()) return std::nullopt;
  return books;
}

std::shared_ptr<ZQReadBook> ZQReadBook::searchBookWithDict(const QJsonValue& dict) {
  auto book = std::make_shared<ZQReadBook>();
  book->setPropertyValueFromDict(dict);
  return book;
}

ZQOptionalList<ZQReadBook> ZQReadBook::getSearchReadBookListWithDatasource(const QJsonValue& array) {
  if (!array.isArray()) return std::nullopt;
  const QJsonArray elements = array.toArray();
  ZQList<ZQReadBook> books;
  books.reserve(elements.size());
  for (const QJsonValue& element : elements) books.append(searchBookWithDict(element));
  return books;
}

}  // namespace zq
