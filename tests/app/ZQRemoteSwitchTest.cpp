/*
 * Checks how the feature mask of an app version is worked out and then read bit by bit, where a
 * set bit means the feature is off. The fixture replaces the parameter source with one raw text
 * and pretends to run a chosen version, so that a case is a version, a text and the bits expected
 * off. The last test uses no replaced source and follows a value from the analytics service down
 * to the switch. Source and bundle info are shared by the process, so the tests put them back when
 * done.
 */
#include "app/ZQOnlineParams.h"
#include "app/ZQRemoteSwitch.h"
#include "platform/foundation/Device.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/foundation/ServiceRegistry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace zq;

namespace {

class ZQRemoteSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedInfo = Bundle::info();
    // The lambda reads param at each lookup, so a test can change param without setting the source
    // again. It holds the fixture's address, which is why TearDown must remove it.
    ZQOnlineParams::setSource([this](const QString& key) -> std::optional<QString> {
      if (key == "zq_remote_switch" && param) return *param;
      return std::nullopt;
    });
  }
  void TearDown() override {
    ZQOnlineParams::setSource(nullptr);
    Bundle::setInfo(savedInfo);
  }
  void runVersion(const QString& version) {
    // Starts from the saved info, not the current one, so that only the short version differs
    // however often this runs.
    BundleInfo info = savedInfo;
    info.shortVersion = version;
    Bundle::setInfo(info);
  }
  // Which of the bits 1, 2 and 4 are off.
  QString offBits() {
    QString out;
    for (quint64 bit : {1u, 2u, 4u}) {
      // The digits of the off bits are joined: mask 3 gives "12", mask 4 gives "4" and mask 0
      // gives an empty text.
      if (ZQRemoteSwitch::isRemoteSwitchOffForType(bit)) out += QString::number(bit);
      EXPECT_NE(ZQRemoteSwitch::isRemoteSwitchOffForType(bit), ZQRemoteSwitch::isRemoteSwitchOnForType(bit));
    }
    return out;
  }
  BundleInfo savedInfo;
  std::optional<QString> param;
};

TEST_F(ZQRemoteSwitchTest, MaskPerVersionFromTheParameterOrTheBuiltInDefault) {
  // The two lists go by index: "2.5.0" is at index 1, so its mask is the "2" at index 1 of
  // appStore. Reading "other" instead would give 7 and the text "124".
  const QString listed = R"({"appVers":["2.4.1","2.5.0"],"channel":{"appStore":[0,"2"],"other":[7,7]}})";
  struct Case {
    const char* version;
    std::optional<QString> param;
    const char* off;
  } cases[] = {
      {"2.4.1", std::nullopt, "12"},  // built-in default 3
      {"2.5.0", std::nullopt, ""},    // no default: every feature on
      {"2.5.0", listed, "2"},         // mask 2 from a text of digits
      {"2.4.1", listed, ""},          // online mask 0 overrides the default 3
      {"2.4.1", R"({"appVers":["2.5.0","2.4.1"],"channel":{"appStore":[0]}})", "12"},  // no mask at the index
      {"2.4.1", "not json", "12"},
      {"2.4.1", "", "12"},
      {"2.4.1", R"({"appVers":"2.4.1","channel":{"appStore":[0]}})", "12"},  // wrong shapes say nothing
      {"2.4.1", R"({"appVers":["2.4.1"],"channel":{"appStore":0}})", "12"},
      {"2.4.1", R"({"appVers":["2.4.1"],"channel":{"appStore":[{"x":1}]}})", "12"},
      {"2.4.1", R"({"appVers":["2.4.1"],"channel":{"appStore":[4]}})", "4"},
  };
  for (const Case& c : cases) {
    runVersion(c.version);
    param = c.param;
    EXPECT_EQ(offBits(), c.off) << c.version << " " << c.param.value_or("<none>").toStdString();
  }
}

TEST_F(ZQRemoteSwitchTest, OnlineValueReportsWhetherItFoundTheVersion) {
  runVersion("2.5.0");
  bool found = false;
  param = R"({"appVers":["2.5.0"],"channel":{"appStore":["9223372036854775806"]}})";
  // One below the largest qint64. Passing through a double would round it up to 2^63, so this
  // shows that the digits are read as an integer.
  EXPECT_EQ(ZQRemoteSwitch::zqRemoteSwitchOnlineValue(&found), 9223372036854775806LL);
  EXPECT_TRUE(found);
  found = false;
  param.reset();
  // With no parameter the result is the largest qint64, and only the flag tells that nothing was
  // found.
  EXPECT_EQ(ZQRemoteSwitch::zqRemoteSwitchOnlineValue(&found), std::numeric_limits<qint64>::max());
  EXPECT_FALSE(found);
  EXPECT_EQ(ZQRemoteSwitch::zqRemoteSwitchDefaultValue(), 0);
}

}  // namespace

namespace {

TEST(ZQOnlineParams, WithoutASourceTheParametersComeFromTheAnalyticsService) {
  ZQOnlineParams::setSource(nullptr);
  auto analytics = std::make_shared<FakeAnalytics>();
  ServiceRegistry::install<Analytics>(analytics);
  analytics->setOnlineParam("zq_remote_switch", R"({"appVers":["2.4.1"],"channel":{"appStore":[1]}})");
  analytics->setOnlineParam("HotPatch_switch", std::nullopt);
  analytics->updateOnlineConfig();
  // The refresh ends some time after updateOnlineConfig returns, so the values may be read only
  // once it is no longer pending.
  ASSERT_TRUE(zq::test::spinUntil([&] { return !analytics->refreshPending(); }));
  EXPECT_FALSE(ZQOnlineParams::value("HotPatch_switch"));
  EXPECT_EQ(ZQOnlineParams::value("HotPatchUpdateTime"), QString("21600"));  // the built-in parameters
  BundleInfo info = Bundle::info();
  const BundleInfo saved = info;
  info.shortVersion = "2.4.1";
  Bundle::setInfo(info);
  EXPECT_TRUE(ZQRemoteSwitch::isRemoteSwitchOffForType(1));
  EXPECT_TRUE(ZQRemoteSwitch::isRemoteSwitchOnForType(2));  // the online mask 1 replaces the default 3
  Bundle::setInfo(saved);
  ServiceRegistry::install<Analytics>(nullptr);
}

}  // namespace
