#pragma once
// Network state as the client asks for it: none / mobile / Wi-Fi, the mobile generation,
// the SIM's carrier and the device's IPv4 address; and the notice of a SIM change.
#include <QObject>
#include <QString>

#include "API/ZQError.h"

namespace zq {

class NetworkInfo;

inline constexpr const char* kZQSIMCardChangedNotification = "ZQSIMCardChangedNotification";

enum ZQNetworkStatus { ZQNetworkNone = 0, ZQNetworkMobile = 1, ZQNetworkWiFi = 2 };
enum ZQNetworkDetailStatus {
  ZQNetworkDetailNone = 0,
  ZQNetworkDetailMobileUnknown = 1,
  ZQNetworkDetailWiFi = 2,
  ZQNetworkDetail2G = 3,
  ZQNetworkDetail3G = 4,
  ZQNetworkDetail4G = 5,
};
enum ZQCarrierType : unsigned { ZQCarrierChinaMobile = 0, ZQCarrierChinaUnicom = 1, ZQCarrierChinaTelecom = 2, ZQCarrierOther = 3 };

class ZQNetManager : public QObject {
 public:
  // Created on first use (on the main thread): installs the SIM-change callback, which
  // posts "ZQSIMCardChangedNotification" on the main thread with the manager as object.
  static ZQNetManager& shareManager();
  // The reachability service of the general internet connection.
  static NetworkInfo& sharedReachablity();

  static int getNetworkStatus();
  static int getNetworkDetailStatus();
  static bool networkIsAvailable() { return getNetworkStatus() != ZQNetworkNone; }
  // Whether a failed request is, for the user, a lost network: none is available now, or
  // the request could not reach the service at all.
  static bool failureIsNetworkLoss(const ZQErrorPtr& failure) {
    return !networkIsAvailable() || (failure && failure->isConnectionFailure());
  }
  // The address of "en0" or "pdp_ip0", the latter winning when both have one; empty when none.
  static QString getIPAddress();

  unsigned currentCarrierType() const;

 private:
  ZQNetManager();
  void attach();
};

// The detail status of a reachability service (the reachability extension).
int currentReachabilityDetailStatus(const NetworkInfo& info);

}  // namespace zq
