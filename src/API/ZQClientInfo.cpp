#include "API/ZQClientInfo.h"

#include <QStringList>

#include "platform/foundation/Device.h"

namespace zq {

QString getZZClientVersion() { return Bundle::info().shortVersion; }

QString getZZClientInfo() {
  const DeviceProfile& profile = Device::profile();
  return QStringList{QStringLiteral("iOS") + profile.systemVersion,
                     QStringLiteral("zzharu"),
                     QStringLiteral("Apple"),
                     profile.machine,
                     QStringLiteral("ch_AppStore"),
                     getZZClientVersion(),
                     profile.idiom}
      .join(QLatin1Char('/'));
}

}  // namespace zq
