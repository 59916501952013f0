/*
 * Builds the arguments of the comment calls and reads their replies into each parser's own fields.
 * Each parseWithAPI first looks for an ended session and, if it finds one, stores a status code
 * and stops before the body is parsed. Otherwise the base class judges the reply, and the fields
 * are read only once it has accepted it. A caller therefore needs `status` as well as the returned
 * bool to know why a call failed.
 */
#include "reader/book/ZQRBookCommentApi.h"

#include <QJsonObject>

#include "API/ZQReplyValues.h"
#include "models/ZQEntityType.h"
#include "models/ZQServerCode.h"
#include "reader/book/ZQRCommentError.h"

namespace zq {

namespace {
bool zqrBookCommentSessionEnded(const ZQRRequest& api) {
  const int code = api.responseStatusCode();
  return isSessionEndedCode(code);
}
}  // namespace

// --- Comment pages ------------------------------------------------------------------------

std::optional<QVariantMap> ZQRBookCommentListApi::roughArgument() const {
  // Overwrites whatever the caller put in entityId and opType; bookId and opertaionType are the
  // ones to set.
  entityId = bookId;
  opType = opertaionType == 0 ? QStringLiteral("H") : QStringLiteral("T");
  return QVariantMap{{QStringLiteral("pageSize"), pageSize},
                     {QStringLiteral("opType"), opType},
                     {QStringLiteral("referId"), referId},
                     {QStringLiteral("entityType"), entityType},
                     {QStringLiteral("entityId"), entityId}};
}

bool ZQRBookCommentListParser::parseWithAPI(const ZQRRequest& api) {
  // The comments and `datas` of an earlier parse are left in place here.
  if (zqrBookCommentSessionEnded(api)) {
    status = 2;
    return false;
  }
  // Another kind of request succeeds with nothing read, and `status` keeps its value.
  if (!dynamic_cast<const ZQRBookCommentListApi*>(&api)) return true;
  return parseWithJSONObject(replyOf(api));
}

bool ZQRBookCommentListParser::parseWithJSONObject(const QJsonValue& reply) {
  if (!ZQRBaseParser::parseWithJSONObject(reply)) return false;
  const QJsonObject object = reply.toObject();
  status = quint64(replyInteger(object.value(QLatin1String("status"))).value_or(0));
  comments = ZQRBookComment::bookCommentsWithDicts(object.value(QLatin1String("list")));
  QVariantList datas;
  if (comments) {
    for (const auto& comment : *comments) datas.append(QVariant::fromValue(comment));
  }
  // Set even without comments, so `datas` becomes an empty list where `comments` is none, and an
  // earlier page does not linger.
  setDatas(datas);
  return true;
}

// --- New comments and replies -------------------------------------------------------------

std::optional<QVariantMap> ZQRAddBookCommentApi::roughArgument() const {
  QVariantMap arguments{{QStringLiteral("commentContent"), commentContent},
                        {QStringLiteral("commentStar"), commentStar},
                        {QStringLiteral("nickName"), nickName},
                        {QStringLiteral("entityType"), EntityTypeReaderBook},
                        {QStringLiteral("srcEntityId"), bookId},
                        {QStringLiteral("checkType"), isReply ? 0 : checkType}};
  // A new comment leaves the key out altogether rather than sending 0.
  if (isReply) arguments.insert(QStringLiteral("fatherId"), fatherId);
  return arguments;
}

bool ZQRAddBookCommentParser::parseWithAPI(const ZQRRequest& api) {
  if (zqrBookCommentSessionEnded(api)) {
    status = 8889;
    return false;
  }
  return parseWithJSONObject(replyOf(api));
}

bool ZQRAddBookCommentParser::parseWithJSONObject(const QJsonValue& reply) {
  // On failure the id and points keep their earlier values; after success a missing one reads as
  // 0.
  if (!ZQRBaseParser::parseWithJSONObject(reply)) return false;
  const QJsonObject object = reply.toObject();
  commentId = replyInteger(object.value(QLatin1String("commentId"))).value_or(0);
  status = quint64(replyInteger(object.value(QLatin1String("status"))).value_or(0));
  point = replyInteger(object.value(QLatin1String("addPoint"))).value_or(0);
  return true;
}

bool ZQRAddBookCommentParser::parseBusinessStatus(qint64 replyStatus) {
  if (replyStatus == 0) return true;
  // Stored here because parseWithJSONObject returns before reading the status when the base class
  // fails. Status 20 is kept and gets its comment error; a status without one is kept too, but no
  // error is set at this point.
  status = quint64(replyStatus);
  if (const auto refusal = ZQRCommentError::errorForAddCommentStatus(replyStatus)) setError(*refusal);
  return false;
}

// --- Deleting and reporting ---------------------------------------------------------------

std::optional<QVariantMap> ZQRDeleteBookCommentApi::roughArgument() const {
  // The key is plural, but a single id is sent.
  return QVariantMap{{QStringLiteral("ids"), commentId}};
}

std::optional<QVariantMap> ZQRInformBookCommentApi::roughArgument() const {
  return QVariantMap{{QStringLiteral("entityId"), commentId}, {QStringLiteral("entityType"), 3}};
}

bool ZQRCommentActionParser::parseWithAPI(const ZQRRequest& api) {
  if (zqrBookCommentSessionEnded(api)) {
    // The code comes from the subclass: 3 for deleting, 8 for reporting.
    status = m_sessionEndedStatus;
    errMessage = api.responseString();
    return false;
  }
  const QJsonValue reply = replyOf(api);
  // Set before parsing so that it survives if the base class refuses the reply: 5 for deleting, 10
  // for reporting. An accepted reply overwrites it with its own status, or 0 without one.
  if (!reply.isObject()) status = m_noDataStatus;
  return parseWithJSONObject(reply);
}

bool ZQRCommentActionParser::parseWithJSONObject(const QJsonValue& reply) {
  if (!ZQRBaseParser::parseWithJSONObject(reply)) return false;
  const QJsonObject object = reply.toObject();
  errMessage = replyText(object.value(QLatin1String("msg")));
  status = quint64(replyInteger(object.value(QLatin1String("status"))).value_or(0));
  return true;
}

}  // namespace zq
