#pragma once
// Feature switches the service can flip per app version and distribution channel. They are
// bits of a 64-bit mask read from the online parameter "zq_remote_switch"; when that says
// nothing about the running version, a built-in mask for the version applies. A set bit
// turns the feature off.
#include <QString>
#include <QVariantMap>

namespace zq {

// Bits in use.
enum ZQRemoteSwitchType : quint64 {
  ZQRemoteSwitchTypeRewardOutsidePay = 1,      // tipping through outside payment kinds
  ZQRemoteSwitchTypeAnnouncerRecruitment = 2,  // online addresses of the recruitment entry
};

class ZQRemoteSwitch {
 public:
  static bool isRemoteSwitchOffForType(quint64 bits);
  static bool isRemoteSwitchOnForType(quint64 bits) { return !isRemoteSwitchOffForType(bits); }

  // The mask for the running version from the online parameter; `found` is set only when
  // the parameter has an entry for it (the caller clears it first).
  static qint64 zqRemoteSwitchOnlineValue(bool* found);
  // The built-in mask for the running version; 0 when there is none.
  static qint64 zqRemoteSwitchDefaultValue();

  static QString appVersionStr();
  // {"channel": "appStore"}: which member of the parameter names the channel list to read.
  static QVariantMap controlParas();
  // {"2.4.1": 3}
  static QVariantMap defaultValueForAppVersions();
};

}  // namespace zq
