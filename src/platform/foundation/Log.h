#pragma once
// Logging categories of the platform layer, the misuse counter, and URL redaction.
// Nothing here ever formats a secret: callers pass URLs through redactedUrl().
#include <QLoggingCategory>
#include <QString>

class QUrl;

Q_DECLARE_LOGGING_CATEGORY(lcFoundation)
Q_DECLARE_LOGGING_CATEGORY(lcNotifications)

namespace zq {

// Where the phone platform would throw (a table update whose counts disagree, a
// controller pushed twice, a sync onto the current queue), we log one error line,
// count it and take a defined fallback. Tests read the counter to check none happened.
void reportMisuse(const char* area, const QString& what);
int misuseCount();
void resetMisuseCount();

// Scheme, host, port and path only: queries carry tokens and device ids.
QString redactedUrl(const QUrl& url);

}  // namespace zq
