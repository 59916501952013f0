/*
 * Fills comment records from the reply of a comment section. The list reader runs the lambda on
 * each record, and the content and nickname pass through their setters, so a null text never
 * reaches those two fields from here.
 */
#include "models/ZQComment.h"

#include "models/ReplyList.h"

namespace zq {

namespace {
using L = QLatin1String;
}

void ZQComment::setCContent(const QString& value) {
  cContent = value.isNull() ? QStringLiteral("") : value;
}

void ZQComment::setCNickName(const QString& value) {
  // Only a null name gets the placeholder; an empty but non-null one is kept as it is.
  cNickName = value.isNull() ? QStringLiteral("佚名") : value;
}

ZQOptionalList<ZQComment> ZQComment::getCommentListWithDatasource(const QJsonValue& reply) {
  static const QString kPattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");
  return read::listOrEmptyForNonObject<ZQComment>(reply, [](ZQComment& c, const QJsonObject& o) {
    c.cId = read::int64(o, L("commentId"));
    c.setCContent(read::text(o, L("commentContent")));
    c.cStarCount = read::int64(o, L("commentStar"));
    c.setCNickName(read::text(o, L("nickName")));
    c.cCover = read::text(o, L("cover"));
    c.isMember = read::int64(o, L("isMember"));
    c.isV = read::int64(o, L("isV"));
    c.isReg = read::int64(o, L("isReg"));
    c.cUserId = read::int64(o, L("userId"));
    c.replyUserId = read::int64(o, L("replyUserId"));
    c.replyNickname = read::text(o, L("replyNickName"));
    c.likeCounts = read::int64(o, L("likeCounts"));
    // Collapses the number to a flag: 2 from the service is stored as 1.
    c.isLike = read::int64(o, L("isLike")) != 0 ? 1 : 0;
    c.cLastModify = read::date(o, L("lastModify"), kPattern);
  });
}

}  // namespace zq
