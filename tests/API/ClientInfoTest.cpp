// The User-Agent text names the device model and family of the current device profile.
#include <gtest/gtest.h>

#include "API/ZQClientInfo.h"
#include "platform/foundation/Device.h"

using namespace zq;

TEST(ClientInfo, UserAgentCarriesModelNameAndFamily) {
  const DeviceProfile saved = Device::profile();
  DeviceProfile p;
  p.machine = QStringLiteral("iPhone7,1");
  p.idiom = QStringLiteral("iPod touch");
  p.systemVersion = QStringLiteral("9.3.2");
  Device::setProfile(p);
  EXPECT_EQ(getZZClientInfo(), "iOS9.3.2/zzharu/Apple/iPhone6Plus/ch_AppStore/" + getZZClientVersion() + "/iPod");
  p.machine = QString();  // unreadable identifier: an empty part
  Device::setProfile(p);
  EXPECT_EQ(getZZClientInfo(), "iOS9.3.2/zzharu/Apple//ch_AppStore/" + getZZClientVersion() + "/iPod");
  Device::setProfile(saved);
}
