#include "reader/store/ZQRRankingBook.h"

#include "reader/store/ZQRStoreRecordFields.h"

namespace zq {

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
  rstore::copyInteger(dict, L("id"), bookId);
  rstore::copyInteger(dict, L("state"), contentState);
  rstore::copyText(dict, L("name"), name);
  rstore::copyText(dict, L("author"), author);
  rstore::copyText(dict, L("typeName"), type);
  rstore::copyText(dict, L("cover"), cover);
  rstore::copyText(dict, L("desc"), desc);
  rstore::copyInteger(dict, L("showOrder"), showOdrder);
  rstore::copyInteger(dict, L("readers"), readers);
  rstore::copyText(dict, L("adTags"), adTags);
}

std::shared_ptr<ZQRRankingBook> ZQRRankingBook::initWithDictionary(const QJsonObject& dict) {
  auto book = std::make_shared<ZQRRankingBook>();
  book->initialize();
  book->setPropertyValueFromDict(dict);
  return book;
}

}  // namespace zq
