// The session token's home and the device identifier.
#include <QFile>
#include <gtest/gtest.h>

#include "account/ZQUDIDTools.h"
#include "account/ZQUserManager.h"
#include "platform/device/DeviceIdentifiers.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TestSupport.h"

namespace zq {
namespace {

TEST(SessionTest, TokenLivesInTheSecureStoreOnly) {
  auto& session = ZQUserManager::shareUserManager();
  EXPECT_EQ(session.token(), QString());
  session.setToken(QStringLiteral("secret-token-42"));
  EXPECT_EQ(session.token(), "secret-token-42");
  EXPECT_FALSE(UserDefaults::standard().contains(QStringLiteral("token")));
  UserDefaults::standard().synchronize();
  const auto defaults = files::readAll(UserDefaults::standard().filePath());
  EXPECT_FALSE(defaults.value_or(QByteArray()).contains("secret-token-42"));
  session.setToken(QString());
  EXPECT_EQ(session.token(), QString());
}

TEST(SessionTest, ActiveUserIdDefaultsToTheAnonymousUser) {
  auto& session = ZQUserManager::shareUserManager();
  EXPECT_EQ(session.activeUserId(), kAnonymousUserId);
  EXPECT_FALSE(session.clientIsLogin());
  session.setActiveUserId(2001);
  EXPECT_EQ(session.activeUserId(), 2001);
  EXPECT_TRUE(session.clientIsLogin());
}

TEST(SessionTest, UserChangeStampsTheSyncTimesWithTheProcessClock) {
  // The collection and history syncs compare these stamps with the process clock, so
  // they must be written with it too.
  ZQUserManager::shareUserManager();  // listens for the notice from its creation
  test::ScopedVirtualClock clock;
  const QDateTime when = QDateTime::fromString(QStringLiteral("2030-05-06T07:08:09Z"), Qt::ISODate);
  clock->setNow(when);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  const double expected = double(when.toMSecsSinceEpoch()) / 1000.0;
  EXPECT_DOUBLE_EQ(UserDefaults::standard().doubleForKey(QStringLiteral("RecordCollectUpDateTime")), expected);
  EXPECT_DOUBLE_EQ(UserDefaults::standard().doubleForKey(QStringLiteral("RecordHistoryUpDateTime")), expected);
}

class UDIDTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ids = std::make_shared<FakeDeviceIdentifiers>();
    DeviceIdentifiers::install(ids);
    profile = Device::profile();
  }
  void TearDown() override {
    DeviceIdentifiers::install(nullptr);
    Device::setProfile(profile);
  }
  void setSystem(const QString& version) {
    DeviceProfile p = profile;
    p.systemVersion = version;
    Device::setProfile(p);
  }
  std::shared_ptr<FakeDeviceIdentifiers> ids;
  DeviceProfile profile;
};

TEST_F(UDIDTest, FirstCallStoresTheFreshIdentifier) {
  EXPECT_EQ(ZQUDIDTools::getUDIDFromKeyChain(), std::nullopt);
  EXPECT_EQ(ZQUDIDTools::UDID(), ids->advertisingIdentifier());
  EXPECT_EQ(ZQUDIDTools::getUDIDFromKeyChain(), ids->advertisingIdentifier());
}

TEST_F(UDIDTest, LimitedTrackingUsesTheSimulatedIdentifierFromSystemTen) {
  ids->setTrackingEnabled(false);
  setSystem("10.0");
  EXPECT_EQ(ZQUDIDTools::UDID(), ids->simulatedIdentifier());
  EXPECT_EQ(ZQUDIDTools::getUDIDFromKeyChain(), ids->simulatedIdentifier());
  // Before 10.0 the platform's identifier is given even while tracking is limited; the
  // all-zero copy is stored but never given back as a stored value.
  setSystem("9.3");
  EXPECT_EQ(ZQUDIDTools::UDID(), kZeroIdentifier);
  setSystem("10.0");
  EXPECT_EQ(ZQUDIDTools::UDID(), ids->simulatedIdentifier());
}

TEST_F(UDIDTest, AStaleCopyIsOverwritten) {
  ZQUDIDTools::settUDIDToKeyChain(QStringLiteral("11111111-2222-3333-4444-555555555555"));
  EXPECT_EQ(ZQUDIDTools::UDID(), ids->advertisingIdentifier());
  EXPECT_EQ(ZQUDIDTools::getUDIDFromKeyChain(), ids->advertisingIdentifier());
  EXPECT_TRUE(ZQUDIDTools::updateUDIDInKeyChain(QStringLiteral("A")));
  EXPECT_EQ(ZQUDIDTools::getUDIDFromKeyChain(), "A");
}

}  // namespace
}  // namespace zq
