/*
 * Fills a shelf record from a JSON entry, leaving fields whose key is absent as they were.
 */
#include "reader/bookshelf/ZQRShelfBookInfo.h"

#include <algorithm>

#include "API/ZQReplyValues.h"

namespace zq {

std::shared_ptr<ZQRShelfBookInfo> ZQRShelfBookInfo::initWithDictionary(const QJsonObject& dict) {
  auto info = std::make_shared<ZQRShelfBookInfo>();
  // Runs before the dictionary is read, so that the entry's values are written last and win.
  info->initialize();
  info->setPropertyValueFromDict(dict);
  return info;
}

void ZQRShelfBookInfo::setPropertyValueFromDict(const QJsonObject& dict) {
  const auto has = [&](const char* key) { return dict.contains(QLatin1String(key)); };
  const auto value = [&](const char* key) { return dict.value(QLatin1String(key)); };
  if (has("collectionId")) collectionId = replyInteger(value("collectionId"));
  if (has("id")) bookId = replyInteger(value("id"));
  if (has("name")) name = replyText(value("name"));
  if (has("cover")) cover = replyText(value("cover"));
  // An unreadable or negative number becomes 0, which reads as no new chapters; a plain cast would
  // make -1 a huge non-zero state.
  if (has("updateState")) updateState = quint64(std::max<qint64>(0, replyInteger(value("updateState")).value_or(0)));
  // The entry's creation time is what the record keeps as its update time.
  if (has("createTime")) updateTime = replyText(value("createTime"));
  if (has("downCount")) downloadCount = replyInteger(value("downCount")).value_or(0);
}

}  // namespace zq
