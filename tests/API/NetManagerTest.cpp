// Network state answers and the SIM-change notice.
#include <gtest/gtest.h>
#include <thread>

#include "API/ZQNetManager.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

class NetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    info = std::make_shared<FakeNetworkInfo>();
    NetworkInfo::install(info);
    profile = Device::profile();
  }
  void TearDown() override {
    Device::setProfile(profile);
    NetworkInfo::install(nullptr);
  }
  std::shared_ptr<FakeNetworkInfo> info;
  DeviceProfile profile;
};

TEST_F(NetManagerTest, DetailStatusFromRadioOrFlags) {
  struct Case {
    NetworkInfo::Status status;
    bool cellular, transient, required;
    const char* radio;
    const char* system;
    int detail;
  };
  const std::vector<Case> cases = {
      {NetworkInfo::NotReachable, false, false, false, "", "9.3", 0},
      {NetworkInfo::ReachableViaWiFi, false, false, false, "", "9.3", 2},
      {NetworkInfo::ReachableViaWWAN, false, true, true, kRadioAccessTechnologyLTE, "9.3", 1},
      {NetworkInfo::ReachableViaWWAN, true, false, false, kRadioAccessTechnologyLTE, "9.3", 5},
      {NetworkInfo::ReachableViaWWAN, true, false, false, kRadioAccessTechnologyEdge, "9.3", 3},
      {NetworkInfo::ReachableViaWWAN, true, false, false, kRadioAccessTechnologyWCDMA, "9.3", 4},
      {NetworkInfo::ReachableViaWWAN, true, false, false, "", "9.3", 1},
      {NetworkInfo::ReachableViaWWAN, true, true, true, "", "9.3", 3},
      {NetworkInfo::ReachableViaWWAN, true, true, false, "", "9.3", 4},
      // A three-part system version is read by its leading number: the radio is asked.
      {NetworkInfo::ReachableViaWWAN, true, true, false, kRadioAccessTechnologyLTE, "9.3.2", 5},
      {NetworkInfo::ReachableViaWWAN, true, true, false, kRadioAccessTechnologyLTE, "10.3.1", 5},
      // Before system 7 the radio is not asked: the flags decide.
      {NetworkInfo::ReachableViaWWAN, true, true, false, kRadioAccessTechnologyLTE, "6.1", 4},
  };
  for (const Case& c : cases) {
    DeviceProfile p = profile;
    p.systemVersion = QString::fromLatin1(c.system);
    Device::setProfile(p);
    info->setStatus(c.status);
    info->setFlags(c.cellular, c.transient, c.required);
    info->setRadioAccessTechnology(QString::fromLatin1(c.radio));
    EXPECT_EQ(ZQNetManager::getNetworkDetailStatus(), c.detail) << c.radio << " " << c.transient << c.required;
    EXPECT_EQ(ZQNetManager::networkIsAvailable(), c.status != NetworkInfo::NotReachable);
  }
}

TEST_F(NetManagerTest, CarrierFromSimCodes) {
  struct Case {
    const char* mcc;
    const char* mnc;
    unsigned carrier;
  };
  const std::vector<Case> cases = {{"460", "00", 0}, {"460", "07", 0}, {"460", "01", 1}, {"460", "09", 1},
                                   {"460", "03", 2}, {"460", "11", 2}, {"460", "04", 3}, {"454", "00", 3},
                                   {"", "", 3}};
  for (const Case& c : cases) {
    info->setCarrier(QString::fromLatin1(c.mcc), QString::fromLatin1(c.mnc));
    EXPECT_EQ(ZQNetManager::shareManager().currentCarrierType(), c.carrier) << c.mcc << "/" << c.mnc;
  }
}

TEST_F(NetManagerTest, IpAddressPrefersMobileDataWhenBothAreUp) {
  EXPECT_EQ(ZQNetManager::getIPAddress(), QString());
  info->setAddress("en0", "192.168.1.5");
  EXPECT_EQ(ZQNetManager::getIPAddress(), "192.168.1.5");
  info->setAddress("pdp_ip0", "10.20.30.40");
  EXPECT_EQ(ZQNetManager::getIPAddress(), "10.20.30.40");
}

TEST_F(NetManagerTest, SimChangeIsAnnouncedOnTheMainThread) {
  auto& manager = ZQNetManager::shareManager();
  int seen = 0;
  bool onMain = false;
  QObject* sender = nullptr;
  const auto token = NotificationCenter::defaultCenter().addObserver(
      kZQSIMCardChangedNotification, nullptr, [&](const Notification& n) {
        ++seen;
        onMain = isMainThread();
        sender = n.object;
      });
  info->fireCarrierChange(/*fromWorker*/ true);
  EXPECT_TRUE(spinUntil([&] { return seen == 1; }));
  EXPECT_TRUE(onMain);
  EXPECT_EQ(sender, &manager);
  NotificationCenter::defaultCenter().removeObserver(token);
}

}  // namespace
}  // namespace zq::test
