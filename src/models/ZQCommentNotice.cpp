#include "models/ZQCommentNotice.h"

#include "models/ReplyList.h"

namespace zq {

namespace {
using L = QLatin1String;

// The text, or absent when it is missing, null, empty or the service's "<null>".
QString meaningfulText(const QJsonObject& o, QLatin1String key) {
  const QString text = read::text(o, key);
  if (text.isEmpty() || text == QLatin1String("<null>")) return QString();
  return text;
}
}  // namespace

ZQOptionalList<ZQCommentNotice> ZQCommentNotice::getCommentNoticeListWithDataSource(const QJsonValue& reply) {
  return read::listOrNone<ZQCommentNotice>(reply, L("list"), [](ZQCommentNotice& n, const QJsonObject& o) {
    n.msgId = read::int64(o, L("msgId"));
    n.userId = read::int64(o, L("userId"));
    n.userNickName = read::text(o, L("userNick"));
    n.userCover = read::text(o, L("userCover"));
    n.createTime = read::real(o, L("createTime"));
    n.content = read::text(o, L("content"));
    n.entityId = read::int64(o, L("entityId"));
    n.entityType = read::int64(o, L("entityType"));
    n.entityName = meaningfulText(o, L("entityName"));
    n.entityCover = read::text(o, L("entityCover"));
    n.readState = read::int64(o, L("state"));
    n.entityAnthor = read::text(o, L("author"));
    n.entityAnnouncer = read::text(o, L("announcer"));
    n.commentId = read::int64(o, L("commentId"));
    n.commentType = read::int64(o, L("commentType"));
    n.cEntityId = read::int64(o, L("cEntityId"));
    n.cEntityType = read::int64(o, L("cEntityType"));
    n.entitySource = read::int64(o, L("entitySource"));
    n.pContent = meaningfulText(o, L("pContent"));
    n.isV = read::int64(o, L("isV"));
    n.isMember = read::int64(o, L("isMember"));
    // Written with single quotes by the service; made readable as JSON.
    n.extInfo = meaningfulText(o, L("extInfo"));
    if (!n.extInfo.isNull()) n.extInfo.replace(u'\'', u'"');
  });
}

}  // namespace zq
