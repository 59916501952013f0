#include "reader/book/ZQRBookFolderItem.h"

#include "reader/store/ZQRStoreRecordFields.h"

namespace zq {

void ZQRBookFolderItem::setPropertyValueFromDict(const QJsonObject& dict) {
  using L = QLatin1String;
  rstore::copyInteger(dict, L("id"), bookId);
  rstore::copyText(dict, L("name"), name);
  rstore::copyText(dict, L("cover"), cover);
}

}  // namespace zq
