/*
 * Sends follow and unfollow requests and writes the local stores only after the service has
 * accepted them. A single operation runs from followAnnouncerOrCancel through acceptedSingle,
 * which compares the sender with the active user, to saveAcceptedFollow, and then queues the
 * notification. A batch shares only the request builder and the error fallback with that path. The
 * sender's id, noted before the request, ties each reply to its user.
 */
#include "social/ZQFollowManager.h"

#include "API/ZQErrorManager.h"
#include "API/ZQNetManager.h"
#include "API/ZQUnOrFollowAnnApi.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQUser.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"

#include <QStringList>

namespace zq {

namespace {

ZQErrorPtr followRequestError(const ZQRequest& request) {
  return request.error() ? request.error() : ZQError::defaultNetworkError();
}

// userIds is a string because one request can name several users: "42" for a single follow,
// "42,57" for a batch.
std::shared_ptr<ZQUnOrFollowAnnApi> followRequest(const QString& userIds, bool cancel) {
  return std::make_shared<ZQUnOrFollowAnnApi>(
      QVariantMap{{QStringLiteral("userIds"), userIds}, {QStringLiteral("type"), cancel ? 2 : 1}});
}

}  // namespace

ZQFollowManager& ZQFollowManager::shareFollowManager() {
  static ZQFollowManager manager;
  return manager;
}

void ZQFollowManager::followAnnouncer(const std::shared_ptr<ZQAnnouncer>& announcer, Success success,
                                      Failure failure) {
  followAnnouncerOrCancel(announcer, false, std::move(success), std::move(failure));
}

void ZQFollowManager::cancelFollowAnnouncer(const std::shared_ptr<ZQAnnouncer>& announcer, Success success,
                                            Failure failure) {
  followAnnouncerOrCancel(announcer, true, std::move(success), std::move(failure));
}

void ZQFollowManager::followAnnouncerOrCancel(const std::shared_ptr<ZQAnnouncer>& announcer, bool cancel,
                                              Success success, Failure failure) {
  // The order of the checks decides which error is reported: an anonymous user without network
  // gets code 10, not 2000. These failures run before the function returns.
  if (!ZQNetManager::networkIsAvailable()) {
    if (failure) failure(ZQErrorManager::errorWithCode(10));
    return;
  }
  const qint64 senderId = ZQUserManager::shareUserManager().activeUserId();
  if (senderId == kAnonymousUserId) {
    if (failure) failure(ZQError::errorWithMessage(QStringLiteral("未登录"), 2000));
    return;
  }
  if (!announcer) {
    if (failure) failure(ZQError::errorWithMessage(QStringLiteral("发生错误"), 3000));
    return;
  }
  // The record is read here, so the null check has to stand above. The callback holds the shared
  // pointer, which keeps the record alive until the reply.
  auto api = followRequest(QString::number(announcer->aId), cancel);
  api->startWithProcessedCompletionBlockWithSuccess(
      [this, senderId, announcer, cancel, success](ZQRequest&) {
        // The stores are written before success runs. success also runs when acceptedSingle
        // returns early because the user has changed.
        acceptedSingle(senderId, announcer, cancel);
        if (success) success();
      },
      [failure](ZQRequest& request) {
        if (failure) failure(followRequestError(request));
      });
}

void ZQFollowManager::acceptedSingle(qint64 senderId, const std::shared_ptr<ZQAnnouncer>& announcer, bool cancel) {
  auto& session = ZQUserManager::shareUserManager();
  // A reply for a user who is no longer active must not touch the new user's data.
  if (session.activeUserId() != senderId) return;
  const std::shared_ptr<ZQUser> user = session.activeUser();
  // Without a user object there is no count to change, so neither stores nor flag are touched and
  // no notification goes out.
  if (!user) return;
  m_followInfoUpdate = true;
  saveAcceptedFollow(*user, *announcer, cancel);
  // A later turn, so that observers run after this reply and see the stores written.
  dispatchMain([announcer] {
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr,
        QVariantMap{{QString::fromLatin1(kNotificationAnnouncerFollowStateChange), QVariant::fromValue(announcer)}});
  });
}

void ZQFollowManager::saveAcceptedFollow(ZQUser& user, const ZQAnnouncer& announcer, bool cancel) {
  auto& db = ZQDBManager::shareDBManager();
  // The count changes before the row is saved, so the row holds the new value: 12 becomes 13 on a
  // follow. user is the session's own object when called from acceptedSingle, so the session shows
  // the new count as well.
  user.attentionCount += cancel ? -1 : 1;
  db.modifyUser(user, 0);
  db.updateAnnouncer(announcer, !cancel);
  db.updateListenBarAnnouncerFollowStateWithAnnouncerId(announcer.aId, cancel ? 0 : 1);
}

void ZQFollowManager::batchFollowAnnouncer(const ZQList<ZQAnnouncer>& announcers, Success success, Failure failure) {
  QStringList ids;
  ZQList<ZQAnnouncer> followed;
  for (const auto& a : announcers) {
    // A null record is left out of both lists, which keeps the stored rows in step with the ids
    // sent. A list of nulls alone therefore counts as empty.
    if (!a) continue;
    ids.append(QString::number(a->aId));
    followed.append(a);
  }
  if (ids.isEmpty()) return;
  const qint64 senderId = ZQUserManager::shareUserManager().activeUserId();
  auto api = followRequest(ids.join(QLatin1Char(',')), false);
  api->startWithProcessedCompletionBlockWithSuccess(
      [followed, senderId, success](ZQRequest&) {
        // The rows are written for the sender noted before the request; who is active now is not
        // looked at.
        ZQDBManager::shareDBManager().insertFollowsOfAnnouncers(followed, senderId);
        if (success) success();
      },
      [failure](ZQRequest& request) {
        if (failure) failure(followRequestError(request));
      });
}

}  // namespace zq
