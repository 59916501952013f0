#include "base/Swizzling.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"

#include <QObject>
#include <atomic>
#include <mutex>

namespace zq {

namespace {
std::atomic<bool> g_installed{false};

QString objectDescription(const QObject* object) {
  if (!object) return QStringLiteral("(null)");
  QString text = QStringLiteral("<%1: 0x%2")
                     .arg(QString::fromLatin1(object->metaObject()->className()))
                     .arg(quintptr(object), 0, 16);
  if (!object->objectName().isEmpty()) text += QStringLiteral(" \"%1\"").arg(object->objectName());
  return text + u'>';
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
