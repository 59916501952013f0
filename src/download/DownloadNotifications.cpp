/*
 * Posts download notifications with one shared sender, created on first use and the same for the
 * life of the process, so an observer can filter on downloadNotificationCenterObject(). The
 * payload is wrapped in a small map.
 */
#include "download/DownloadNotifications.h"

#include "platform/foundation/NotificationCenter.h"

#include <QObject>

namespace zq {

QObject* downloadNotificationCenterObject() {
  static QObject* const object = [] {
    auto* o = new QObject();  // process-wide, never released
    o->setObjectName(QStringLiteral("NotificationCenter"));
    return o;
  }();
  return object;
}

void sendNotificationWithName(const QString& name, const QVariant& data) {
  std::optional<QVariantMap> info;
  if (data.isValid()) info = QVariantMap{{QStringLiteral("Key"), QStringLiteral("Downloader")}, {QStringLiteral("Data"), data}};
  NotificationCenter::defaultCenter().post(name, downloadNotificationCenterObject(), info);
}

}  // namespace zq
