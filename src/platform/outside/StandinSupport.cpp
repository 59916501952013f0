#include "platform/outside/StandinSupport.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Dispatch.h"

namespace zq {

void deliverCallbackUrl(const QUrl& url) {
  dispatchMain([url] { Application::shared().openUrl(url); });
}

QString redacted(const QString& secret) { return QStringLiteral("<%1 chars>").arg(secret.size()); }

}  // namespace zq
