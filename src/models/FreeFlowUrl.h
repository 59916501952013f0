#pragma once
// The records turn a stream address into the address to download from through the carrier
// proxy's free-traffic form while the proxy is on. The proxy lives in the server-access
// layer, which registers itself here at start-up; with nothing registered, addresses pass
// unchanged.
#include <QString>
#include <functional>
#include <optional>

namespace zq {

// Returns the proxy form of an address while the proxy is on, nullopt while it is off.
using FreeFlowUrlProvider = std::function<std::optional<QString>(const QString& originUrl)>;

void setFreeFlowUrlProvider(FreeFlowUrlProvider provider);
// The address to download `originUrl` from at this moment.
QString freeFlowSourceUrl(const QString& originUrl);

}  // namespace zq
