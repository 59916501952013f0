/*
 * Builds a bought book from a JSON object, overwriting just the fields whose keys are present.
 */
#include "reader/bookshelf/ZQRBoughtBookInfo.h"

#include <algorithm>

#include "API/ZQReplyValues.h"

namespace zq {

std::shared_ptr<ZQRBoughtBookInfo> ZQRBoughtBookInfo::initWithDictionary(const QJsonObject& dict) {
  auto info = std::make_shared<ZQRBoughtBookInfo>();
  info->initialize();
  info->setPropertyValueFromDict(dict);
  return info;
}

void ZQRBoughtBookInfo::setPropertyValueFromDict(const QJsonObject& dict) {
  const auto has = [&](const char* key) { return dict.contains(QLatin1String(key)); };
  const auto value = [&](const char* key) { return dict.value(QLatin1String(key)); };
  // A present id that gives no integer empties bookId, unlike an absent key.
  if (has("id")) bookId = replyInteger(value("id"));
  if (has("name")) name = replyText(value("name"));
  if (has("cover")) cover = replyText(value("cover"));
  if (has("author")) author = replyText(value("author"));
  if (has("desc")) desc = replyText(value("desc"));
  // Clamped before the unsigned cast: -1 would otherwise become a huge number. A value that gives
  // no integer also becomes 0.
  if (has("status")) status = quint64(std::max<qint64>(0, replyInteger(value("status")).value_or(0)));
}

}  // namespace zq
