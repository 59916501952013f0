/*
 * Turns each comment operation into one API request and translates its reply into plain callback
 * arguments. The public functions build a parameter map and start the request through
 * commentRequestStart, which gives them a common failure path. Only posting does more: it may ask
 * the audio player which chapter is loaded, and after success it announces the new comment to the
 * rest of the app.
 */
#include "social/ZQDataManagerComment.h"

#include <QJsonObject>
#include <QVariantMap>

#include "API/ZQAddCommentApi.h"
#include "API/ZQCommentListApi.h"
#include "API/ZQDeleteCommentApi.h"
#include "API/ZQReportCommentApi.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "models/ReplyReading.h"
#include "models/ZQComment.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "social/ZQCommentNotifications.h"

namespace zq {

namespace {

// Both callbacks outlive this call, so `failure` is copied into the lambda. A request that failed
// without an error object reports the default network error, so the block is not handed a null
// from there.
void commentRequestStart(const std::shared_ptr<ZQRequest>& request, std::function<void(ZQRequest&)> success,
                         const ZQCommentFailureBlock& failure) {
  request->startWithProcessedCompletionBlockWithSuccess(
      std::move(success), [failure](ZQRequest& done) {
        if (failure) failure(done.error() ? done.error() : ZQError::defaultNetworkError());
      });
}

// A missing body or one that is not an object becomes an empty object, so field reads on it find
// nothing instead of failing.
QJsonObject commentReplyObject(const ZQRequest& request) {
  return request.responseJSONObject().value_or(QJsonValue()).toObject();
}

}  // namespace

void getBookCommentListWithOpType(const QString& opType, qint64 referId, qint64 pageSize, qint64 entityType,
                                  qint64 entityId, std::function<void(const ZQList<ZQComment>& comments)> finish,
                                  ZQCommentFailureBlock failure) {
  auto api = std::make_shared<ZQCommentListApi>(QVariantMap{{QStringLiteral("opType"), opType},
                                                            {QStringLiteral("referId"), referId},
                                                            {QStringLiteral("entityType"), entityType},
                                                            {QStringLiteral("entityId"), entityId},
                                                            {QStringLiteral("pageSize"), pageSize}});
  commentRequestStart(
      api,
      [finish = std::move(finish)](ZQRequest& done) {
        if (!finish) return;
        // A "list" that is missing or not an array is an empty page.
        finish(ZQComment::getCommentListWithDatasource(done.responseJSONObject().value_or(QJsonValue()))
                   .value_or(ZQList<ZQComment>()));
      },
      failure);
}

void submitCommentWithEntityId(qint64 entityId, qint64 subEntityId, const QString& commentContent, qint64 stars,
                               const QString& nickname, qint64 entityType, qint64 fartherId, qint64 checkHistory,
                               std::function<void(qint64 commentId, qint64 addPoint)> finish,
                               ZQCommentFailureBlock failure) {
  QVariantMap params{{QStringLiteral("srcEntityId"), entityId},     {QStringLiteral("commentContent"), commentContent},
                     {QStringLiteral("commentStar"), stars},        {QStringLiteral("nickName"), nickname},
                     {QStringLiteral("entityType"), entityType},    {QStringLiteral("type"), 0},
                     {QStringLiteral("checkType"), checkHistory}};
  // Zero is sent as a real "fatherId"; only a negative value leaves the key out and makes this a
  // top-level comment.
  if (fartherId >= 0) params.insert(QStringLiteral("fatherId"), fartherId);
  // An explicit 0 is sent as it is and does not consult the player; only a negative value does.
  if (subEntityId >= 0) {
    params.insert(QStringLiteral("subEntityId"), subEntityId);
  } else {
    const ZQAudioPlayManager& player = ZQAudioPlayManager::shareInstance();
    const qint64 playing = player.apm_subEntityId().get();
    // Id and type must both match, or the comment would land on a chapter of something else.
    // Example: for entity 10 with the player on entity 10 of the same type and chapter 77, 77 is
    // sent; with the player on entity 11, "subEntityId" is left out. The player is read now, when
    // the comment is submitted, so a chapter change before the reply has no effect.
    if (player.apm_entityId() == entityId && player.apm_entityType() == entityType && playing != 0)
      params.insert(QStringLiteral("subEntityId"), playing);
  }
  auto api = std::make_shared<ZQAddCommentApi>(params);
  commentRequestStart(
      api,
      [finish = std::move(finish)](ZQRequest& done) {
        // Returning here also skips the notice below, so a caller that wants other screens told
        // must pass a finish block.
        if (!finish) return;
        const QJsonObject reply = commentReplyObject(done);
        finish(read::int64(reply, QLatin1String("commentId")), read::int64(reply, QLatin1String("addPoint")));
        // Posted through the main queue so that `finish` can update its own screen before
        // observers react.
        dispatchMain([] { NotificationCenter::defaultCenter().post(QString::fromLatin1(kCreateDynamicNotice)); });
      },
      failure);
}

void submitCommentWithEntityId(qint64 entityId, const QString& commentContent, qint64 stars, const QString& nickname,
                               qint64 entityType, qint64 fartherId, qint64 checkHistory,
                               std::function<void(qint64 commentId, qint64 addPoint)> finish,
                               ZQCommentFailureBlock failure) {
  // -1 does not mean "no chapter": it makes the full version look at the player, so a loaded
  // chapter of this entity is still attached.
  submitCommentWithEntityId(entityId, -1, commentContent, stars, nickname, entityType, fartherId, checkHistory,
                            std::move(finish), std::move(failure));
}

void informCommentWithEntityId(qint64 entityId, qint64 entityType, std::function<void()> finish,
                               ZQCommentFailureBlock failure) {
  auto api = std::make_shared<ZQReportCommentApi>(
      QVariantMap{{QStringLiteral("entityId"), entityId}, {QStringLiteral("entityType"), entityType}});
  commentRequestStart(
      api,
      [finish = std::move(finish)](ZQRequest&) {
        // The reply's content is not read; reaching the success block is the whole answer.
        if (finish) finish();
      },
      failure);
}

// `ids` goes out as given: it is not split, checked for being empty or cleared of duplicates here.
void deleteCommentWithIds(const QString& ids, std::function<void()> finish, ZQCommentFailureBlock failure) {
  auto api = std::make_shared<ZQDeleteCommentApi>(QVariantMap{{QStringLiteral("ids"), ids}});
  commentRequestStart(
      api,
      [finish = std::move(finish)](ZQRequest&) {
        // Nothing local is removed and no notice is posted, so the caller has to update its list
        // and tell other screens itself.
        if (finish) finish();
      },
      failure);
}

}  // namespace zq
