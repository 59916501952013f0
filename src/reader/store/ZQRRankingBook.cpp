/*
 * Copies one ranking entry's JSON keys into a book record, with initWithDictionary blanking the
 * record before it fills it.
 */
#include "reader/store/ZQRRankingBook.h"

#include "reader/book/ZQRRecordFields.h"

namespace zq {

// The empty strings set here are non-null, unlike the texts of a record made without this call, as
// ZQRRankBookListParser::rankingBooks makes them.
void ZQRRankingBook::initialize() {
  bookId = 0;
  contentState = 0;
  name = QStringLiteral("");
  author = QStringLiteral("");
  type = QStringLiteral("");
  cover = QStringLiteral("");
  desc = QStringLiteral("");
  showOdrder = 0;
  readers = 0;
}

void ZQRRankingBook::setPropertyValueFromDict(const QJsonObject& dict) {
  using L = QLatin1String;
  rrecord::copyInteger(dict, L("id"), bookId);
  rrecord::copyInteger(dict, L("state"), contentState);
  rrecord::copyText(dict, L("name"), name);
  rrecord::copyText(dict, L("author"), author);
  rrecord::copyText(dict, L("typeName"), type);
  rrecord::copyText(dict, L("cover"), cover);
  rrecord::copyText(dict, L("desc"), desc);
  rrecord::copyInteger(dict, L("showOrder"), showOdrder);
  rrecord::copyInteger(dict, L("readers"), readers);
  rrecord::copyText(dict, L("adTags"), adTags);
}

std::shared_ptr<ZQRRankingBook> ZQRRankingBook::initWithDictionary(const QJsonObject& dict) {
  auto book = std::make_shared<ZQRRankingBook>();
  book->initialize();
  // Filling comes after the blanking; the other way round would wipe the values just read.
  book->setPropertyValueFromDict(dict);
  return book;
}

}  // namespace zq
