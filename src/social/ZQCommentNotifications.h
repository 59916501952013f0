#pragma once
// The notices comment sections keep each other in step with. A notice about a comment
// carries the comment in its user info (a notice's object is a QObject, a comment is a
// record) beside "entityId" and "entityType" (numbers).
//   "kReplySuccessNotification": a comment or reply was posted; the reply screen adds
//     "point" (the points earned).
//   "kDeleteSuccessNotification": a comment was deleted inside a conversation.
//   "kZQRewardViewModelDidRewardEntity": a tip was paid; user info "entityId",
//     "entityType", "rewardAmount" (hundredths of a yuan) and "leaveMsg".
//   "CreateDynamicNotice": the service accepted a comment; no object, no user info.
#include <QString>
#include <QVariantMap>
#include <memory>

#include "models/ZQComment.h"

namespace zq {

struct Notification;

inline constexpr const char* kReplySuccessNotification = "kReplySuccessNotification";
inline constexpr const char* kDeleteSuccessNotification = "kDeleteSuccessNotification";
inline constexpr const char* kZQRewardViewModelDidRewardEntity = "kZQRewardViewModelDidRewardEntity";
inline constexpr const char* kCreateDynamicNotice = "CreateDynamicNotice";
// The user-info key of the comment a notice is about.
inline constexpr const char* kCommentNotificationCommentKey = "comment";

// Posts `name` now, with the comment and the entity's numbers (and `extra`) as user info.
void postCommentNotification(const QString& name, const std::shared_ptr<ZQComment>& comment, qint64 entityId,
                             qint64 entityType, const QVariantMap& extra = {});
// The comment a notice carries, or null.
std::shared_ptr<ZQComment> commentOfNotification(const Notification& notification);

}  // namespace zq

Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQComment>)
