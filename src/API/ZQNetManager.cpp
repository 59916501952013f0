#include "API/ZQNetManager.h"

#include <QPointer>

#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"

namespace zq {

ZQNetManager::ZQNetManager() { attach(); }

void ZQNetManager::attach() {
  QPointer<ZQNetManager> self(this);
  NetworkInfo::shared().setCarrierChangedHandler([self] {
    // Telephony may call from its own thread; observers expect the main thread.
    auto post = [self] { NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQSIMCardChangedNotification), self.data()); };
    if (isMainThread()) post();
    else dispatchMain(post);
  });
}

ZQNetManager& ZQNetManager::shareManager() {
  static ZQNetManager* manager = new ZQNetManager;  // lives for the process
  // The telephony service may have been replaced (a test's fake): the callback is set on
  // whichever one is installed now. Its handler is only touched on the main thread.
  if (isMainThread()) manager->attach();
  return *manager;
}

NetworkInfo& ZQNetManager::sharedReachablity() { return NetworkInfo::shared(); }

int ZQNetManager::getNetworkStatus() { return int(NetworkInfo::shared().status()); }

int currentReachabilityDetailStatus(const NetworkInfo& info) {
  const int status = int(info.status());
  if (status != ZQNetworkMobile) return status;
  if (!info.isCellular()) return ZQNetworkDetailMobileUnknown;
  if (Device::systemVersionFloat() >= 7.0f) {
    const QString radio = info.radioAccessTechnology();
    if (!radio.isEmpty()) {
      if (radio == QLatin1String(kRadioAccessTechnologyLTE)) return ZQNetworkDetail4G;
      if (radio == QLatin1String(kRadioAccessTechnologyEdge) || radio == QLatin1String(kRadioAccessTechnologyGPRS)) {
        return ZQNetworkDetail2G;
      }
      return ZQNetworkDetail3G;
    }
  }
  if (!info.isTransientConnection()) return ZQNetworkDetailMobileUnknown;
  return info.isConnectionRequired() ? ZQNetworkDetail2G : ZQNetworkDetail3G;
}

int ZQNetManager::getNetworkDetailStatus() { return currentReachabilityDetailStatus(NetworkInfo::shared()); }

QString ZQNetManager::getIPAddress() {
  // The interface list names Wi-Fi before mobile data, so mobile data wins when both are up.
  QString address;
  for (const char* name : {"en0", "pdp_ip0"}) {
    const QString ip = NetworkInfo::shared().ipv4Address(QString::fromLatin1(name));
    if (!ip.isEmpty()) address = ip;
  }
  return address;
}

unsigned ZQNetManager::currentCarrierType() const {
  const NetworkInfo& info = NetworkInfo::shared();
  if (info.mobileCountryCode() != QLatin1String("460")) return ZQCarrierOther;
  const QString mnc = info.mobileNetworkCode();
  const auto in = [&mnc](std::initializer_list<const char*> codes) {
    for (const char* c : codes) {
      if (mnc == QLatin1String(c)) return true;
    }
    return false;
  };
  if (in({"01", "06", "09"})) return ZQCarrierChinaUnicom;
  if (in({"00", "02", "07"})) return ZQCarrierChinaMobile;
  if (in({"03", "05", "11"})) return ZQCarrierChinaTelecom;
  return ZQCarrierOther;
}

}  // namespace zq
