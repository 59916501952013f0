// The download settings screen over the real preference file and user defaults: the
// switch shows the preference, showing it while on writes it again (forgetting the
// mobile-download answer), flips are stored at once, and a missing key shows off.
#include "DownloadScreenSupport.h"
#include "download/ui/ZQDownloadSettingVC.h"
#include "mine/ZQSettingManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "player/ui/ZQPlaySettingCell.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq::test {
namespace {

const QString kAlertKey = QStringLiteral("kOnlineDownloadAlertKey");

class DownloadSettings : public DownloadScreenTest {
 protected:
  ZQDownloadSettingVC* open(const DeviceProfile& profile = DeviceProfile::phone375x667()) {
    vc = new ZQDownloadSettingVC;
    show(vc, profile);
    return vc;
  }
  ZQPlaySettingCell* row() { return qobject_cast<ZQPlaySettingCell*>(driver->cellAt(vc->tableView(), ui::IndexPath(0, 0))); }
  static std::optional<QVariant> storedWifiOnly() {
    const auto root = plist::readFile(ZQSettingManager::preferencesPath());
    if (!root || !root->toMap().contains("kDownloadOnlyUnderWifi")) return std::nullopt;
    return root->toMap().value("kDownloadOnlyUnderWifi");
  }
  ZQDownloadSettingVC* vc = nullptr;
};

TEST_F(DownloadSettings, TheKeyMissingShowsOffAndWritesNothing) {
  ASSERT_TRUE(plist::writeFile(ZQSettingManager::preferencesPath(), QVariantMap{{"kAutoPlayNext", true}}));
  UserDefaults::standard().setBool(true, kAlertKey);
  open();
  ASSERT_NE(row(), nullptr);
  EXPECT_EQ(row()->titleLabel()->text(), QStringLiteral("WLAN连接时下载"));
  EXPECT_EQ(row()->descriptionLabel()->text(), QStringLiteral("是否只在WLAN连接时才可以下载"));
  EXPECT_FALSE(row()->rightSwitch()->isOn());
  EXPECT_FALSE(row()->bottomWholeLine()->isHidden());
  EXPECT_FALSE(storedWifiOnly().has_value());
  EXPECT_TRUE(UserDefaults::standard().contains(kAlertKey)) << "opening while off changes nothing";
}

TEST_F(DownloadSettings, ShowingItWhileOnWritesItAgainAndForgetsTheMobileAnswer) {
  // A fresh root holds the template: Wi-Fi only.
  UserDefaults::standard().setBool(true, kAlertKey);
  open();
  EXPECT_TRUE(row()->rightSwitch()->isOn());
  EXPECT_EQ(storedWifiOnly(), QVariant(true));
  EXPECT_FALSE(UserDefaults::standard().contains(kAlertKey));
  shot(QStringLiteral("download-settings-375"));
  open(DeviceProfile::phone320x568());
  shot(QStringLiteral("download-settings-320"));
}

TEST_F(DownloadSettings, FlippingTwiceLeavesItOffAndTheAnswerForgotten) {
  show(new ZQBaseVC);
  vc = new ZQDownloadSettingVC;
  nav->pushViewController(vc, false);
  driver->settle();
  ASSERT_TRUE(driver->tap(row()->rightSwitch()));
  driver->settle();
  EXPECT_EQ(storedWifiOnly(), QVariant(false));
  UserDefaults::standard().setBool(true, kAlertKey);
  ASSERT_TRUE(driver->tap(row()->rightSwitch()));
  ASSERT_TRUE(driver->tap(row()->rightSwitch()));
  driver->settle();
  EXPECT_EQ(storedWifiOnly(), QVariant(false));
  EXPECT_FALSE(UserDefaults::standard().contains(kAlertKey));
  // Back leaves the change in place: there is no save step.
  vc->didBackBarButonItem();
  driver->settle();
  EXPECT_EQ(nav->viewControllers().size(), 1);
  EXPECT_FALSE(ZQSettingManager::sharedSettingManager().isDownloadWithWifiOnly());
}

}  // namespace
}  // namespace zq::test
