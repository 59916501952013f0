/*
 * Reads comment notices from a reply and derives display texts and a comment record from them.
 * Parsing rewrites the extra information into JSON text once; the collection and dynamic texts
 * then parse that stored text on every call and come out null when it holds no object. The table
 * of reason texts depends only on its two arguments, so ZQDynamic uses it too for its summaries.
 */
#include "models/ZQCommentNotice.h"

#include <QJsonDocument>

#include "base/Date.h"
#include "models/ReplyList.h"
#include "models/ReplyReading.h"
#include "models/ZQComment.h"
#include "models/ZQEntityType.h"

namespace zq {

namespace {
using L = QLatin1String;

// The text, or absent when it is missing, null, empty or the service's "<null>".
QString meaningfulText(const QJsonObject& o, QLatin1String key) {
  const QString text = read::text(o, key);
  // All the unusable forms end as one null string, so callers need a single isNull or isEmpty
  // test.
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
    // For example {'entityCount':3} becomes {"entityCount":3}, which the JSON parser accepts.
    if (!n.extInfo.isNull()) n.extInfo.replace(u'\'', u'"');
  });
}

bool ZQCommentNotice::checkRemove() const {
  // The list parser already turns "<null>" into a null name; the second test covers a name that
  // was assigned in some other way.
  return entityName.isEmpty() || entityName == QLatin1String("<null>");
}

std::optional<QJsonObject> ZQCommentNotice::analyseJsonWithString(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  // A top-level array also parses without error, hence the separate test for an object.
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  return document.object();
}

QString ZQCommentNotice::collectionFolderInfo() const {
  const auto info = analyseJsonWithString(extInfo);
  if (!info) return QString();
  const qint64 entityCount = read::int64(*info, L("entityCount"));
  const qint64 collectCount = read::int64(*info, L("collectCount"));
  // The division is between integers, so 1999 gives 1 and the fraction is dropped before the
  // relative time is built.
  const qint64 lastTime = read::int64(*info, L("lastTime")) / 1000;  // whole seconds
  // Each arg call fills the lowest place marker still open, so the calls must stay in the order
  // book count, collect count, time.
  return QStringLiteral("书籍: %1    被收藏: %2    更新: %3")
      .arg(entityCount)
      .arg(collectCount)
      .arg(autoBeforeTimeStringFormatFromSeconds(double(lastTime)));
}

QString ZQCommentNotice::dynamicReasonInfo(const QString& activeNickName) const {
  const auto info = analyseJsonWithString(extInfo);
  if (!info) return QString();
  const QString reason = getDynamicReasonWithContentType(read::int64(*info, L("contentType")),
                                                         read::int64(*info, L("srcEntityType")));
  // Without this test a content type that has no text would yield the bare nickname.
  if (reason.isEmpty()) return QString();
  return activeNickName + reason;
}

QString ZQCommentNotice::getDynamicReasonWithContentType(qint64 contentType, qint64 entityType) {
  // Matters only for content types 11 to 13, where any item type other than a book is worded as a
  // programme.
  const bool book = entityType == EntityTypeBook;
  switch (contentType) {
    case 2: return QStringLiteral(" 创建了节目");
    case 3: return QStringLiteral(" 更新了节目");
    case 5: return QStringLiteral(" 发布了新书");
    case 6: return QStringLiteral(" 更新了书籍");
    case 11: return book ? QStringLiteral(" 评论了书籍") : QStringLiteral(" 评论了节目");
    case 12: return book ? QStringLiteral(" 收藏了书籍") : QStringLiteral(" 收藏了节目");
    case 13: return book ? QStringLiteral(" 分享了书籍") : QStringLiteral(" 分享了节目");
    default: return QString();
  }
}

// Assigns the fields directly, not through the setters of ZQComment, so a null nickname stays null
// here instead of becoming "佚名". Fields not set below keep their defaults, such as a reply user of
// 0.
std::shared_ptr<ZQComment> ZQCommentNotice::commentModel() const {
  auto comment = std::make_shared<ZQComment>();
  comment->cId = commentId;
  comment->cContent = content;
  comment->cNickName = userNickName;
  // A comment's time is in seconds, a notice's in milliseconds.
  comment->cLastModify = createTime / 1000;
  comment->cCover = userCover;
  comment->cUserId = userId;
  comment->isV = isV;
  comment->isMember = isMember;
  return comment;
}

}  // namespace zq
