#pragma once
// The follow flow of a screen whose announcer rows (ZQAnnouncerListCell) follow and
// unfollow, and its part of the follow-state notice. A tap has already written the asked
// state into the record: 1 follows at once (the row shows it before the service answers),
// 0 asks first ("取消关注" / "确定取消关注？"); a refusal puts row and record back, "取消"
// puts the record back to followed. Tips come once the service has accepted.
#include "models/ZQBaseModel.h"

#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace zq {

struct Notification;
class ZQAnnouncer;
class ZQAnnouncerListCell;

// `screen` runs the login check; `unfollowedTip` is shown once an unfollow is accepted;
// `accepted`, when given, runs after the tip (with whether it was an unfollow).
void followFromAnnouncerRow(QObject* screen, const std::shared_ptr<ZQAnnouncer>& announcer, ZQAnnouncerListCell* cell,
                            const QString& unfollowedTip, std::function<void(bool unfollowed)> accepted = nullptr);
// A tap that asks nothing (no network): the state the row wrote into the record of a
// logged-in user goes back.
void putBackAskedFollowState(const std::shared_ptr<ZQAnnouncer>& announcer);
// The record a follow-state notice carries, or none.
std::shared_ptr<ZQAnnouncer> announcerOfFollowNotification(const Notification& notification);
// `list` with its first record of the changed record's aId replaced by it; none when no
// record has that aId.
std::optional<ZQList<ZQAnnouncer>> replacingFirstAnnouncer(const ZQList<ZQAnnouncer>& list,
                                                          const std::shared_ptr<ZQAnnouncer>& changed);

}  // namespace zq
