/*
 * Packs a comment and its entity's numbers into a notice's user info and unpacks the comment on
 * the receiving side, with one shared key and pointer type holding the two ends together.
 */
#include "social/ZQCommentNotifications.h"

#include "platform/foundation/NotificationCenter.h"

namespace zq {

void postCommentNotification(const QString& name, const std::shared_ptr<ZQComment>& comment, qint64 entityId,
                             qint64 entityType, const QVariantMap& extra) {
  // `extra` goes in first, so the fixed keys win if it repeats one of them.
  QVariantMap info = extra;
  info.insert(QStringLiteral("entityId"), entityId);
  info.insert(QStringLiteral("entityType"), entityType);
  info.insert(QString::fromLatin1(kCommentNotificationCommentKey), QVariant::fromValue(comment));
  NotificationCenter::defaultCenter().post(name, nullptr, info);
}

std::shared_ptr<ZQComment> commentOfNotification(const Notification& notification) {
  if (!notification.userInfo) return nullptr;
  const QVariant value = notification.userInfo->value(QString::fromLatin1(kCommentNotificationCommentKey));
  // A missing key gives an invalid QVariant, which ends here as null.
  if (!value.canConvert<std::shared_ptr<ZQComment>>()) return nullptr;
  return value.value<std::shared_ptr<ZQComment>>();
}

}  // namespace zq
