#pragma once
// What the outside-platform stand-ins share: the ordered record of what each was asked,
// and the way a platform's answer comes back into the app, as a URL through the
// application's open-URL entry on a later turn (as when the platform's app switches back).
#include <QString>
#include <QUrl>
#include <QVariantList>

namespace zq {

struct StandinCall {
  QString name;
  QVariantList arguments;
};

// Hands `url` to Application::openUrl on a later turn of the main loop.
void deliverCallbackUrl(const QUrl& url);

// The text of a secret fit for a log: its length only.
QString redacted(const QString& secret);

}  // namespace zq
