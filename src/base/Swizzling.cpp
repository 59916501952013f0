#include "base/Swizzling.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"

#include <QObject>
#include <atomic>
#include <mutex>

namespace zq {

namespace {
std::atomic<bool> g_installed{false};

// Names only: the sender's class, never its contents (objects may carry user data).
QString objectDescription(const QObject* object) {
  if (!object) return QStringLiteral("(null)");
  return QString::fromLatin1(object->metaObject()->className());
}
}  // namespace

QString notificationLogLine(const QString& name, const QObject* object) {
  return QStringLiteral("notificationName->%1 object->%2").arg(name, objectDescription(object));
}

void installNotificationLogging() {
#ifdef ZQ_DEBUG
  static std::once_flag once;
  std::call_once(once, [] {
    NotificationCenter::defaultCenter().setPostHook([](const Notification& n) {
      // Only the name-and-object form is logged; posts carrying user information are not.
      if (n.userInfo.has_value()) return;
      qCDebug(lcNotifications).noquote() << notificationLogLine(n.name, n.object);
    });
    g_installed = true;
  });
#endif
}

bool isNotificationLoggingInstalled() { return g_installed; }

}  // namespace zq
