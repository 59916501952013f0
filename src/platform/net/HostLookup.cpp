/*
 * Finds the IPv4 addresses of a host through Qt's resolver or from a fixed table, and passes
 * either result through dispatchMain, so callers see the same timing from both. shared() returns
 * the registered lookup and creates the Qt one when there is none.
 */
#include "platform/net/HostLookup.h"

#include <QHostInfo>
#include <mutex>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/ServiceRegistry.h"

namespace zq {

HostLookup& HostLookup::shared() {
  const auto lookup = ServiceRegistry::getOrInstall<HostLookup>([] { return std::make_shared<QtHostLookup>(); });
  return *lookup;  // the registry keeps it
}

void HostLookup::install(std::shared_ptr<HostLookup> lookup) { ServiceRegistry::install<HostLookup>(std::move(lookup)); }

void QtHostLookup::ipv4(const QString& host, Callback callback) {
  QHostInfo::lookupHost(host, [callback = std::move(callback)](const QHostInfo& info) {
    QStringList out;
    if (info.error() == QHostInfo::NoError) {
      for (const auto& address : info.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) out << address.toString();
      }
    }
    // lookupHost answers on the calling thread; the contract is the main thread.
    dispatchMain([callback, out] { callback(out); });
  });
}

void FakeHostLookup::ipv4(const QString& host, Callback callback) {
  m_asked << host;
  // Read now, so a later change to the table does not alter this answer. An unknown host gives an
  // empty list, just like a failed one.
  const QStringList out = m_table.value(host);
  dispatchMain([callback = std::move(callback), out] { callback(out); });
}

}  // namespace zq
