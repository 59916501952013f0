#pragma once
// The one road by which the logged-in user follows or unfollows another user. After the
// service has accepted a single follow or unfollow, the manager brings every local copy of
// the follow state up to date (the user's follow count and row, the Follow row, the stored
// announcer lists) and tells every screen by one notification, posted on a later turn of
// the main queue. A batch follows many users in one request (the announcer chooser) and
// writes only their Follow rows.
//
// Every request keeps the user it was sent for. A reply that arrives after that user is no
// longer the active one changes no store and posts nothing; the caller's blocks still run.
// The manager never touches `isFollow` of the records it is given: callers change their
// button and record themselves, and put them back in their failure block.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

#include <functional>
#include <memory>

namespace zq {

class ZQAnnouncer;
class ZQUser;

// Posted after an accepted single follow or unfollow; no object.
inline constexpr const char* FollowManagerNotificationFollowStateDidChange =
    "FollowManagerNotificationFollowStateDidChange";
// The userInfo key of the notification: the very record the caller passed in
// (std::shared_ptr<ZQAnnouncer>).
inline constexpr const char* kNotificationAnnouncerFollowStateChange = "kNotificationAnnouncerFollowStateChange";

class ZQFollowManager {
 public:
  using Success = std::function<void()>;
  using Failure = std::function<void(const ZQErrorPtr& error)>;

  // Made on first use; the flag reads YES from then on until someone clears it.
  static ZQFollowManager& shareFollowManager();

  // The user's own follow list may be out of date: YES at creation and after every
  // accepted single operation. The personal centre's follows list clears it.
  bool isFollowInfoUpdate() const { return m_followInfoUpdate; }
  void setFollowInfoUpdate(bool update) { m_followInfoUpdate = update; }

  void followAnnouncer(const std::shared_ptr<ZQAnnouncer>& announcer, Success success, Failure failure);
  void cancelFollowAnnouncer(const std::shared_ptr<ZQAnnouncer>& announcer, Success success, Failure failure);
  // Without network the failure block gets the library error of code 10, for the
  // anonymous user "未登录" (2000); nothing is sent then. Otherwise one request ("userIds"
  // the record's aId, "type" 1 follow or 2 unfollow): success runs once the service has
  // accepted it (the stores already written), a refusal or transport failure runs only
  // the failure block. Either block may be empty.
  void followAnnouncerOrCancel(const std::shared_ptr<ZQAnnouncer>& announcer, bool cancel, Success success,
                               Failure failure);
  // One follow request for every record ("userIds" joined by ",", in order; "type" 1).
  // No network or login check of its own, no count, no notification. Once the service has
  // accepted, a Follow row (announcer, 1, the user who sent it) is written for every
  // record, then success runs; a failure writes nothing. An empty list sends nothing and
  // calls neither block.
  void batchFollowAnnouncer(const ZQList<ZQAnnouncer>& announcers, Success success, Failure failure);

  // The local work of an accepted single operation for `user` (the active user): its
  // follow count one up (follow) or down and its row saved, the Follow row written or
  // deleted, the announcer's rows of every stored list marked. No notification.
  static void saveAcceptedFollow(ZQUser& user, const ZQAnnouncer& announcer, bool cancel);

 private:
  ZQFollowManager() = default;
  void acceptedSingle(qint64 senderId, const std::shared_ptr<ZQAnnouncer>& announcer, bool cancel);

  bool m_followInfoUpdate = true;
};

}  // namespace zq
