/*
 * Reads the letters of one conversation, copying the other party, which the reply gives once, into
 * every letter.
 */
#include "models/ZQChatMessageDetail.h"

#include "models/ReplyList.h"

namespace zq {

namespace {
using L = QLatin1String;
}

ZQOptionalList<ZQChatMessageDetail> ZQChatMessageDetail::getChatMessageDetailWithDataSource(
    const QJsonValue& reply) {
  const auto object = read::object(reply);
  if (!object) return std::nullopt;
  // Read before the list because these keys stand beside "msgList", not inside its elements.
  const qint64 otherUserId = read::int64(*object, L("otherUserId"));
  const QString otherUserNick = read::text(*object, L("otherUserNick"));
  const QString otherUserCover = read::text(*object, L("otherUserCover"));
  return read::listOrNone<ZQChatMessageDetail>(reply, L("msgList"), [&](ZQChatMessageDetail& m, const QJsonObject& o) {
    m.otherUserId = otherUserId;
    m.otherUserNick = otherUserNick;
    m.otherUserCover = otherUserCover;
    // The local fields are left at their defaults, so a letter from the service counts as sent,
    // not fake, and with its time display undecided.
    m.msgId = read::int64(o, L("msgId"));
    m.senderId = read::int64(o, L("userId"));
    m.content = read::text(o, L("content"));
    m.createTime = read::real(o, L("createTime"));
    m.readState = read::int64(o, L("state"));
  });
}

}  // namespace zq
