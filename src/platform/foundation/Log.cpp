/*
 * Counts each misuse as well as logging it, with an atomic counter so that any thread may report,
 * and strips URLs of their query, fragment and user info before they are logged.
 */
#include "platform/foundation/Log.h"

#include <QUrl>
#include <atomic>

Q_LOGGING_CATEGORY(lcFoundation, "zq.foundation")
Q_LOGGING_CATEGORY(lcNotifications, "zq.notifications")

namespace zq {

namespace {
std::atomic<int> g_misuse{0};
}

void reportMisuse(const char* area, const QString& what) {
  ++g_misuse;
  qCCritical(lcFoundation).noquote() << "misuse in" << area << ":" << what;
}

int misuseCount() { return g_misuse.load(); }

void resetMisuseCount() { g_misuse = 0; }

QString redactedUrl(const QUrl& url) {
  return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
      .toString();
}

}  // namespace zq
