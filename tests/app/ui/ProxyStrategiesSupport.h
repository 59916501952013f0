#pragma once
// The carrier proxy's address and credentials as the server's strategies hand them over
// (the credentials DES-encrypted under the configured default key), so that switching the
// proxy on works in a test. Undo with clearProxyStrategies.
#include "API/ZQProxyManager.h"
#include "base/DES.h"

#include <QString>

namespace zq::test {

// `proxyHost` is host[:port]; the credentials are the local service's proxy pair.
inline void installProxyStrategies(const QString& proxyHost) {
  const std::optional<QString> secret = encryptWithText(QStringLiteral("demo-proxy-key:demo-proxy-secret:demo-product"));
  ZQProxyManager::setStrategySource([secret, proxyHost](const QString& mark) -> std::optional<QString> {
    if (mark == QStringLiteral("unicomSecret")) return secret;
    if (mark == QStringLiteral("unicomNetHost")) return proxyHost;
    return std::nullopt;
  });
  ZQProxyManager::shareManager().reset();
}

inline void clearProxyStrategies() {
  ZQProxyManager::shareManager().setProxyOn(false);
  ZQProxyManager::setStrategySource(nullptr);
  ZQProxyManager::shareManager().reset();
}

}  // namespace zq::test
