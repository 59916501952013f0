/*
 * Packs a group post into a QVariant for a notice's user info and takes it out again.
 */
#include "social/ZQLGNotifications.h"

#include "platform/foundation/NotificationCenter.h"

namespace zq {

std::shared_ptr<ZQListenerGroupDynamic> lgDynamicOfNotification(const Notification& notification, const char* key) {
  if (!notification.userInfo) return nullptr;
  // A missing key gives null too, because an invalid QVariant yields a default-constructed
  // pointer.
  return notification.userInfo->value(QString::fromLatin1(key)).value<std::shared_ptr<ZQListenerGroupDynamic>>();
}

QVariant lgDynamicVariant(const std::shared_ptr<ZQListenerGroupDynamic>& dynamic) { return QVariant::fromValue(dynamic); }

}  // namespace zq
