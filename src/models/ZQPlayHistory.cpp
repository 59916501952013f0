/*
 * Reads the listening history reply into records, one field map applied through the shared list
 * helper. The position and ids come straight from the reply, while the time is converted from text
 * or, without one, taken from the clock.
 */
#include "models/ZQPlayHistory.h"

#include "base/Date.h"

#include "models/ReplyList.h"

namespace zq {

namespace {
using L = QLatin1String;
}

ZQOptionalList<ZQPlayHistory> ZQPlayHistory::getPlayHistoryListWithData(const QJsonValue& reply) {
  static const QString kPattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");
  return read::listOrNoneForNonObject<ZQPlayHistory>(reply, [](ZQPlayHistory& h, const QJsonObject& o) {
    h.historyId = read::int64(o, L("id"));
    // The id comes under "bookId" whatever the entity type is, so entityId has to be read together
    // with entityType.
    h.entityId = read::int64(o, L("bookId"));
    h.entityType = read::int64(o, L("entityType"));
    h.setTitle(read::text(o, L("name")));
    h.setAnnouncer(read::text(o, L("announcer")));
    h.setCover(read::text(o, L("cover")));
    h.updateState = read::int64(o, L("updateState"));
    h.audioCount = read::int64(o, L("sum"));
    h.audioId = read::int64(o, L("sonId"));
    h.audioIndex = read::int64(o, L("listpos"));
    h.progress = double(read::int64(o, L("playpos")));
    h.source = read::int64(o, L("source"));
    h.setAuthor(read::text(o, L("userNick")));
    const QJsonValue date = o.value(L("date"));
    if (date.isString()) {
      // The service appends fractions of a second ("2016-05-04 10:20:30.0").
      const QString text = date.toString();
      // Cutting at the first dot leaves "2016-05-04 10:20:30", which fits kPattern; a text without
      // a dot passes through whole.
      h.updateTime = formatStringToSecondsWithformat(text.section(u'.', 0, 0), kPattern);
    } else {
      // A record whose date is absent or not a string counts as listened to at the moment of
      // parsing.
      h.updateTime = read::nowSeconds();
    }
  });
}

}  // namespace zq
