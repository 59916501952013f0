/*
 * Answers what the network looks like and tells the app, on the main thread, when that changes.
 * Callers reach one monitor through the service registry, the Qt one unless another was installed.
 * The Qt monitor asks QNetworkInformation afresh at every query and stores no status of its own;
 * its backend is loaded in the constructor or later, by a starter that was set beforehand. The
 * fake returns values its caller has set, and both monitors report a change through notifyChanged.
 */
#include "platform/net/NetworkInfo.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QPointer>
#include <mutex>

#include "platform/foundation/Config.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ServiceRegistry.h"

namespace zq {

NetworkInfo& NetworkInfo::shared() {
  const auto info = ServiceRegistry::getOrInstall<NetworkInfo>([] { return std::make_shared<QtNetworkInfo>(); });
  return *info;  // the registry keeps it
}

void NetworkInfo::install(std::shared_ptr<NetworkInfo> info) { ServiceRegistry::install<NetworkInfo>(std::move(info)); }

void NetworkInfo::notifyChanged() {
  // The monitor may be destroyed before the main thread gets to this; the QPointer then reads
  // null, and the notice goes out with a null object instead of a dangling one.
  QPointer<NetworkInfo> self(this);
  dispatchMain([self] {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kReachabilityChangedNotification), self.data());
  });
}

void NetworkInfo::notifyCarrierChanged() {
  QPointer<NetworkInfo> self(this);
  dispatchMain([self] {
    // Without the monitor there is no handler to call, so this notice is dropped. The handler is
    // read on delivery, not when the change is reported.
    if (self && self->m_carrierChanged) self->m_carrierChanged();
  });
}

namespace {

// Qt's reachability backend on Linux asks NetworkManager over the system bus. Without a
// system bus there is no one to ask, and loading the backends anyway (their plugins with
// the bus and GLib libraries, about 2 MB resident) would only end in none: the host then
// reads as online, as it does with no backend.
bool backendCanAnswer() {
#ifdef Q_OS_LINUX
  const QString address = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
  // An unset variable and an empty one read the same here, and both fall back to the usual socket
  // paths.
  if (address.isEmpty()) {
    return QFileInfo::exists(QStringLiteral("/run/dbus/system_bus_socket")) ||
           QFileInfo::exists(QStringLiteral("/var/run/dbus/system_bus_socket"));
  }
  // "unix:path=/some/socket[,guid=…]"; any other transport is taken as reachable.
  const QLatin1String path("unix:path=");
  if (!address.startsWith(path)) return true;
  // "unix:path=/tmp/bus,guid=ab" becomes "/tmp/bus,guid=ab" after mid() and "/tmp/bus" after
  // section(), which is the file looked for.
  return QFileInfo::exists(address.mid(path.size()).section(QLatin1Char(','), 0, 0));
#else
  return true;
#endif
}

// Guards the starter, which one thread may set while another constructs a monitor.
std::mutex g_starterMutex;
NetworkInfo::BackendStarter& backendStarter() {
  static NetworkInfo::BackendStarter starter;
  return starter;
}
}  // namespace

// Has to run before the first QtNetworkInfo is built: the constructor reads the starter once, so a
// later one does not affect an existing monitor. An empty starter means loading at once.
void NetworkInfo::setBackendStarter(BackendStarter starter) {
  std::lock_guard lock(g_starterMutex);
  backendStarter() = std::move(starter);
}

QtNetworkInfo::QtNetworkInfo() {
  // Leaves before the starter is consulted, so on such a host the starter is never handed a load.
  if (!backendCanAnswer()) return;
  QPointer<QtNetworkInfo> self(this);
  std::function<void()> load = [self] {
    // The starter may run the load long after construction, when the monitor can already be gone.
    if (!self) return;
    // Taken before the backend exists, since callers may already have acted on these values.
    const Status before = self->status();
    const bool cellular = self->isCellular();
    if (!QNetworkInformation::loadDefaultBackend() || !QNetworkInformation::instance()) return;
    auto* info = QNetworkInformation::instance();
    // Passing the monitor as context ends the connection when it is destroyed, so `self` is not
    // null inside the slot.
    connect(info, &QNetworkInformation::reachabilityChanged, self, [self] { self->notifyChanged(); });
    connect(info, &QNetworkInformation::transportMediumChanged, self, [self] { self->notifyChanged(); });
    // Both values are compared because they can differ separately: with unknown reachability on a
    // cellular medium the status stays Wi-Fi while isCellular() turns true.
    if (self->status() != before || self->isCellular() != cellular) self->notifyChanged();
  };
  BackendStarter starter;
  {
    // Copied under the lock but called after it is released, so that a starter may itself call
    // setBackendStarter without deadlocking on the non-recursive mutex.
    std::lock_guard lock(g_starterMutex);
    starter = backendStarter();
  }
  if (starter) starter(std::move(load));
  else load();
}

NetworkInfo::Status QtNetworkInfo::status() const {
  auto* info = QNetworkInformation::instance();
  if (!info || info->reachability() == QNetworkInformation::Reachability::Unknown) return ReachableViaWiFi;
  // Local and site-only reachability count as not reachable too; only Online passes.
  if (info->reachability() != QNetworkInformation::Reachability::Online) return NotReachable;
  return isCellular() ? ReachableViaWWAN : ReachableViaWiFi;
}

bool QtNetworkInfo::isCellular() const {
  auto* info = QNetworkInformation::instance();
  return info && info->transportMedium() == QNetworkInformation::TransportMedium::Cellular;
}

QString QtNetworkInfo::radioAccessTechnology() const { return Config::value(QStringLiteral("telephony.radio")); }
QString QtNetworkInfo::mobileCountryCode() const { return Config::value(QStringLiteral("telephony.mcc")); }
QString QtNetworkInfo::mobileNetworkCode() const { return Config::value(QStringLiteral("telephony.mnc")); }

QString QtNetworkInfo::ipv4Address(const QString& interfaceName) const {
  // The name is mapped through the configuration: "en0" is looked up as "net.interface.en0", whose
  // value is the host's own interface name. Without a mapping the result is empty.
  const QString hostName = Config::value(QStringLiteral("net.interface.") + interfaceName);
  if (hostName.isEmpty()) return {};
  const QNetworkInterface iface = QNetworkInterface::interfaceFromName(hostName);
  // The first IPv4 entry wins and IPv6 entries are skipped. An unknown host interface has no
  // entries, so the loop falls through to the empty result.
  for (const auto& entry : iface.addressEntries()) {
    if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) return entry.ip().toString();
  }
  return {};
}

QString FakeNetworkInfo::ipv4Address(const QString& interfaceName) const { return m_addresses.value(interfaceName); }

void FakeNetworkInfo::setFlags(bool cellular, bool transient, bool connectionRequired) {
  m_cellular = cellular;
  m_transient = transient;
  m_connectionRequired = connectionRequired;
}

void FakeNetworkInfo::setCarrier(const QString& mcc, const QString& mnc) {
  m_mcc = mcc;
  m_mnc = mnc;
}

void FakeNetworkInfo::setAddress(const QString& interfaceName, const QString& address) {
  m_addresses[interfaceName] = address;
}

void FakeNetworkInfo::setDetail(int detail) {
  // Cleared first, so details 0 to 2 leave no radio from an earlier call. An unknown detail
  // changes nothing else and posts nothing.
  m_radio.clear();
  switch (detail) {
    case 0: m_status = NotReachable; setFlags(false, false, false); break;
    case 2: m_status = ReachableViaWiFi; setFlags(false, false, false); break;
    case 1: m_status = ReachableViaWWAN; setFlags(true, false, false); break;
    case 3: m_status = ReachableViaWWAN; setFlags(true, true, true); m_radio = QString::fromLatin1(kRadioAccessTechnologyEdge); break;
    case 4: m_status = ReachableViaWWAN; setFlags(true, true, false); m_radio = QString::fromLatin1(kRadioAccessTechnologyWCDMA); break;
    case 5: m_status = ReachableViaWWAN; setFlags(true, true, false); m_radio = QString::fromLatin1(kRadioAccessTechnologyLTE); break;
    default: return;
  }
  notifyChanged();
}

void FakeNetworkInfo::fireChange(bool fromWorker) {
  if (!fromWorker) return notifyChanged();
  // Calls notifyChanged off the main thread, which exercises the hop back to main; the fake may be
  // gone by the time the worker runs.
  dispatchBackground(QueuePriority::Default, [self = QPointer<FakeNetworkInfo>(this)] {
    if (self) self->notifyChanged();
  });
}

void FakeNetworkInfo::fireCarrierChange(bool fromWorker) {
  if (!fromWorker) return notifyCarrierChanged();
  dispatchBackground(QueuePriority::Default, [self = QPointer<FakeNetworkInfo>(this)] {
    if (self) self->notifyCarrierChanged();
  });
}

}  // namespace zq
