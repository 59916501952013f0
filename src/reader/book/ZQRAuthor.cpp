/*
 * Builds an author record by setting defaults and then copying the known keys of a reply
 * dictionary over them.
 */
#include "reader/book/ZQRAuthor.h"

#include "reader/book/ZQRRecordFields.h"

namespace zq {

// showOdrder is left alone, so on a new record it is the member's own 0.
void ZQRAuthor::initialize() {
  userId = 0;
  name = QStringLiteral("");
  cover = QStringLiteral("");
  level = QStringLiteral("");
  desc = QStringLiteral("");
}

void ZQRAuthor::setPropertyValueFromDict(const QJsonObject& dict) {
  using L = QLatin1String;
  rrecord::copyInteger(dict, L("userId"), userId);
  rrecord::copyText(dict, L("name"), name);
  rrecord::copyText(dict, L("cover"), cover);
  rrecord::copyText(dict, L("level"), level);
  rrecord::copyText(dict, L("description"), desc);
  rrecord::copyInteger(dict, L("showOrder"), showOdrder);
}

std::shared_ptr<ZQRAuthor> ZQRAuthor::initWithDictionary(const std::optional<QJsonObject>& dict) {
  if (!dict) return nullptr;
  auto author = std::make_shared<ZQRAuthor>();
  // Must come before the fill, which it would otherwise wipe; texts missing from the dictionary
  // then stay empty, not null.
  author->initialize();
  author->setPropertyValueFromDict(*dict);
  return author;
}

}  // namespace zq
