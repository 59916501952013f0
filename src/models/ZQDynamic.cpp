/*
 * Reads items of the dynamics feed and answers questions about them. Single records and lists
 * share fillFromObject, so both follow the same keys and defaults. The summary wording and the
 * meaning of the author's flag are not kept here but borrowed from ZQCommentNotice and
 * ZQAnnouncer, so a change there shows in the feed as well.
 */
#include "models/ZQDynamic.h"

#include "models/ReplyList.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQCommentNotice.h"

namespace zq {

namespace {
using L = QLatin1String;
}

QString ZQDynamic::guardedText(const QJsonValue& value) {
  // toString alone would give a null string for a value that is not text; this keeps the field
  // empty but non-null.
  return value.isString() ? value.toString() : QStringLiteral("");
}

void ZQDynamic::fillFromObject(const QJsonObject& o) {
  dy_id = read::int64(o, L("contentId"));
  dy_userId = read::int64(o, L("userId"));
  setDy_nickName(o.value(L("userNick")));
  dy_userCover = read::text(o, L("userCover"));
  contentType = read::int64(o, L("contentType"));
  setDy_des(o.value(L("description")));
  dy_createTime = read::real(o, L("createTime"));
  dy_commentCount = read::int64(o, L("commentCount"));
  dy_entityId = read::int64(o, L("entityId"));
  dy_entityType = read::int64(o, L("entityType"));
  setDy_entityName(o.value(L("entityName")));
  setDy_entityCover(o.value(L("entityCover")));
  setDy_entityAnnouncer(o.value(L("announcer")));
  entitySource = read::int64(o, L("source"));
  dy_flag = read::int64(o, L("flag"));
}

std::shared_ptr<ZQDynamic> ZQDynamic::dynamicWithDictinoary(const QJsonValue& value) {
  auto d = std::make_shared<ZQDynamic>();
  // Any other value leaves the new record at its member defaults.
  if (value.isObject()) d->fillFromObject(value.toObject());
  return d;
}

ZQOptionalList<ZQDynamic> ZQDynamic::getDynamicsWithData(const QJsonValue& reply) {
  return read::listOrNoneForNonObject<ZQDynamic>(reply,
                                                 [](ZQDynamic& d, const QJsonObject& o) { d.fillFromObject(o); });
}

std::optional<QString> ZQDynamic::getCommentSummary() const {
  // The same action words as a comment notice's dynamic; no words: no summary.
  const QString reason = ZQCommentNotice::getDynamicReasonWithContentType(contentType, dy_entityType);
  // Content type 2 gives " 创建了节目" for any item type, while an unlisted type such as 4 ends here.
  if (reason.isEmpty()) return std::nullopt;
  return reason;
}

// A temporary announcer carries nothing but the flag, so ZQAnnouncer alone decides how the flag is
// interpreted.
bool ZQDynamic::isVerifyDynamicsUser() const {
  ZQAnnouncer author;
  author.flag = dy_flag;
  return author.isVerifyAnnouncer();
}

bool ZQDynamic::isMemberDynamicsUser() const {
  ZQAnnouncer author;
  author.flag = dy_flag;
  return author.isMemberAnnouncer();
}

}  // namespace zq
