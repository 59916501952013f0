/*
 * Builds a book list and its nested books from one reply dictionary. Texts and counts merge into
 * what the record holds, while the books are replaced as a whole.
 */
#include "reader/book/ZQRBookFolder.h"

#include <QJsonArray>

#include "reader/book/ZQRRecordFields.h"

namespace zq {

// bookList is not touched, so books from an earlier fill survive this call.
void ZQRBookFolder::initialize() {
  bookFolderId = 0;
  name = QStringLiteral("");
  cover = QStringLiteral("");
  desc = QStringLiteral("");
  bookCounts = 0;
}

void ZQRBookFolder::setPropertyValueFromDict(const QJsonObject& dict) {
  using L = QLatin1String;
  rrecord::copyText(dict, L("cover"), cover);
  rrecord::copyText(dict, L("name"), name);
  rrecord::copyText(dict, L("desc"), desc);
  rrecord::copyInteger(dict, L("bookCounts"), bookCounts);
  rrecord::copyInteger(dict, L("id"), bookFolderId);
  QList<ZQRBookFolderItemPtr> books;
  for (const QJsonValue& entry : dict.value(L("list")).toArray()) {
    // Skipped entries make the list shorter than the reply's; bookCounts is read separately and
    // need not match its size.
    if (!entry.isObject()) continue;
    auto item = std::make_shared<ZQRBookFolderItem>();
    item->setPropertyValueFromDict(entry.toObject());
    books.append(std::move(item));
  }
  bookList = std::move(books);
}

std::shared_ptr<ZQRBookFolder> ZQRBookFolder::initWithDictionary(const std::optional<QJsonObject>& dict) {
  if (!dict) return nullptr;
  auto folder = std::make_shared<ZQRBookFolder>();
  // Defaults go first, or they would erase the fill.
  folder->initialize();
  folder->setPropertyValueFromDict(*dict);
  return folder;
}

}  // namespace zq
