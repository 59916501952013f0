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
  bookId = read::int64(o, L("id"));
  name = read::text(o, L("name"));
  cover = read::text(o, L("cover"));
  author = read::text(o, L("author"));
  type = read::text(o, L("type"));
  desc = read::text(o, L("desc"));
  contentState = read::int64(o, L("contentState"));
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
