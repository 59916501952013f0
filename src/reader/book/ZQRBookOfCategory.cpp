/*
 * Copies one book of a reply into the record, one key per field. A key that is absent or null
 * leaves its field alone, so refilling a used record can mix two books.
 */
#include "reader/book/ZQRBookOfCategory.h"

#include "reader/book/ZQRRecordFields.h"

namespace zq {

void ZQRBookOfCategory::setPropertyValueFromDict(const QJsonObject& dict) {
  using L = QLatin1String;
  rrecord::copyInteger(dict, L("contentState"), bookState);
  rrecord::copyInteger(dict, L("id"), bookId);
  rrecord::copyText(dict, L("name"), title);
  rrecord::copyText(dict, L("author"), author);
  rrecord::copyText(dict, L("desc"), desc);
  rrecord::copyText(dict, L("cover"), cover);
  rrecord::copyText(dict, L("adTags"), adTags);
  rrecord::copyInteger(dict, L("readers"), readers);
  rrecord::copyText(dict, L("type"), type);
}

}  // namespace zq
