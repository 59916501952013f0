/*
 * Copies a chapter's name, id and number from its dictionary; a missing or unreadable value leaves
 * the field as it was, so repeated fills merge.
 */
#include "reader/book/ZQRBookDetailChapter.h"

#include "API/ZQReplyValues.h"

namespace zq {

void ZQRBookDetailChapter::setPropertyValueFromDict(const QJsonObject& dict) {
  if (dict.contains(QLatin1String("name"))) {
    const QString name = replyText(dict.value(QLatin1String("name")));
    if (!name.isNull()) title = name;
  }
  if (const auto id = replyInteger(dict.value(QLatin1String("resId")))) chapterId = *id;
  if (const auto number = replyInteger(dict.value(QLatin1String("section")))) section = *number;
}

}  // namespace zq
