/*
 * Turns the search reply's book entries into records; a list goes through searchBooksWithDicts,
 * which makes each record with searchBookWithDict.
 */
#include "reader/store/ZQRSearchResultBook.h"

#include "reader/book/ZQRRecordFields.h"

namespace zq {

void ZQRSearchResultBook::setPropertyValueFromDict(const QJsonObject& dict) {
  if (dict.isEmpty()) return;
  using L = QLatin1String;
  rrecord::copyText(dict, L("name"), name);
  rrecord::copyText(dict, L("cover"), cover);
  rrecord::copyText(dict, L("author"), author);
  rrecord::copyText(dict, L("type"), type);
  rrecord::copyText(dict, L("desc"), desc);
  rrecord::copyInteger(dict, L("id"), bookId);
  rrecord::copyInteger(dict, L("contentState"), contentState);
}

std::shared_ptr<ZQRSearchResultBook> ZQRSearchResultBook::initWithDictionary(const QJsonObject& dict) {
  auto book = std::make_shared<ZQRSearchResultBook>();
  // The base's initialize runs here and not in searchBookWithDict; this class adds no defaults to
  // it.
  book->initialize();
  book->setPropertyValueFromDict(dict);
  return book;
}

std::shared_ptr<ZQRSearchResultBook> ZQRSearchResultBook::searchBookWithDict(const QJsonObject& dict) {
  auto book = std::make_shared<ZQRSearchResultBook>();
  book->setPropertyValueFromDict(dict);
  return book;
}

std::optional<QList<std::shared_ptr<ZQRSearchResultBook>>> ZQRSearchResultBook::searchBooksWithDicts(
    const std::optional<QJsonArray>& dicts) {
  if (!dicts || dicts->isEmpty()) return std::nullopt;
  QList<std::shared_ptr<ZQRSearchResultBook>> books;
  for (const QJsonValue& element : *dicts) {
    // An empty object passes this test and gives a record with its members untouched.
    if (element.isObject()) books.append(searchBookWithDict(element.toObject()));
  }
  // A list such as [1, "a"] leaves nothing to keep and counts as no list, so a list that is
  // returned has at least one book.
  if (books.isEmpty()) return std::nullopt;
  return books;
}

}  // namespace zq
