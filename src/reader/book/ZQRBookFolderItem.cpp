/*
 * Copies a listed book's id, name and cover from its dictionary, each key under its own name
 * except "id".
 */
#include "reader/book/ZQRBookFolderItem.h"

#include "reader/book/ZQRRecordFields.h"

namespace zq {

void ZQRBookFolderItem::setPropertyValueFromDict(const QJsonObject& dict) {
  using L = QLatin1String;
  rrecord::copyInteger(dict, L("id"), bookId);
  rrecord::copyText(dict, L("name"), name);
  rrecord::copyText(dict, L("cover"), cover);
}

}  // namespace zq
