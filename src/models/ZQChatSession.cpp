/*
 * Reads the conversation list, one record per letter thread, from the reply's "list".
 */
#include "models/ZQChatSession.h"

#include "models/ReplyList.h"

namespace zq {

namespace {
using L = QLatin1String;
}

ZQOptionalList<ZQChatSession> ZQChatSession::getChatSessionListWithDataSource(const QJsonValue& reply) {
  return read::listOrNone<ZQChatSession>(reply, L("list"), [](ZQChatSession& s, const QJsonObject& o) {
    // The read state is not taken from the reply and stays 0; the time is kept in milliseconds,
    // without conversion.
    s.msgId = read::int64(o, L("msgId"));
    s.userId = read::int64(o, L("userId"));
    s.userNickName = read::text(o, L("userNick"));
    s.userCover = read::text(o, L("userCover"));
    s.createTime = read::real(o, L("createTime"));
    s.content = read::text(o, L("content"));
    s.unreadCount = read::int64(o, L("unreadCount"));
  });
}

}  // namespace zq
