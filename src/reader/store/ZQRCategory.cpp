/*
 * Fills a category from its JSON object and builds the sub-categories below it by recursion, as
 * deep as the reply nests them.
 */
#include "reader/store/ZQRCategory.h"

#include <QJsonArray>

#include "reader/book/ZQRRecordFields.h"

namespace zq {

void ZQRCategory::initialize() {
  cId = 0;
  name = QStringLiteral("");
  desc = QStringLiteral("");
  cover = QStringLiteral("");
  subCategoryCount = 0;
  subCategories.reset();
}

void ZQRCategory::setPropertyValueFromDict(const QJsonObject& dict) {
  using L = QLatin1String;
  rrecord::copyInteger(dict, L("id"), cId);
  rrecord::copyText(dict, L("name"), name);
  rrecord::copyText(dict, L("desc"), desc);
  rrecord::copyText(dict, L("cover"), cover);
  rrecord::copyInteger(dict, L("size"), subCategoryCount);
  // Without an array the earlier sub-categories stay, while an empty array sets an empty list,
  // which differs from no list. The count above comes from "size", not from this list's length.
  const QJsonValue subList = dict.value(L("subList"));
  if (!subList.isArray()) return;
  QList<ZQRCategoryPtr> subs;
  for (const QJsonValue& entry : subList.toArray())
    if (entry.isObject()) subs.append(initWithDictionary(entry.toObject()));
  subCategories = std::move(subs);
}

ZQRCategoryPtr ZQRCategory::initWithDictionary(const QJsonObject& dict) {
  auto category = std::make_shared<ZQRCategory>();
  // The defaults must come first, as initialize would wipe values already read.
  category->initialize();
  category->setPropertyValueFromDict(dict);
  return category;
}

}  // namespace zq
