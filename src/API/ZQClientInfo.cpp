/*
 * Joins app and device facts into the slash-separated identification text, reusing the version
 * function so that both report the same version.
 */
#include "API/ZQClientInfo.h"

#include <QStringList>

#include "base/DeviceAddition.h"
#include "platform/foundation/Device.h"

namespace zq {

QString getZZClientVersion() { return Bundle::info().shortVersion; }

QString getZZClientInfo() {
  const DeviceProfile& profile = Device::profile();
  // Meaning goes by position: an empty part still leaves its slash, so the order and the seven
  // places must stay.
  return QStringList{QStringLiteral("iOS") + profile.systemVersion,
                     QStringLiteral("zzharu"),
                     QStringLiteral("Apple"),
                     machineModelName(),
                     QStringLiteral("ch_AppStore"),
                     getZZClientVersion(),
                     getCurrentDeviceTypeStr()}
      .join(QLatin1Char('/'));
}

}  // namespace zq
