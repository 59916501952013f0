#pragma once
// Shared set-up of the tab shell tests: the launch state of this run, and the main tab
// bar controller at the root of a phone window over the test's own play manager.
#include "ApiTestSupport.h"
#include "PlayerFixture.h"
#include "app/ZQTools.h"
#include "app/ui/ZQTBViewController.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"

#include <QFile>
#include <QImage>
#include <cstdlib>

namespace zq::test {

// Makes this run a fresh install (1), an upgrade (2) or a normal launch (3).
inline void launchAs(int state) {
  UserDefaults& defaults = UserDefaults::standard();
  if (state == 1) {
    // No version record and no database: a fresh install (the open database is set aside).
    defaults.removeObjectForKey(QStringLiteral("AppShortVersion"));
    const QString db = Paths::documents() + QStringLiteral("/quarlo");
    const bool aside = QFile::rename(db, db + QStringLiteral(".aside"));
    ZQTools::setAppLaunchState();
    if (aside) QFile::rename(db + QStringLiteral(".aside"), db);
    return;
  }
  defaults.setString(state == 2 ? QStringLiteral("0.9") : ZQTools::getBundleShortVersionString(),
                     QStringLiteral("AppShortVersion"));
  ZQTools::setAppLaunchState();
}

class TabShellTest : public PlayerScreenTest {
 protected:
  void TearDown() override {
    PlayerScreenTest::TearDown();
    roles.reset();
  }
  // The screens' requests and pictures on the local service's demo world until tear-down,
  // so that a tab shows its loaded page rather than a failure to reach a service.
  void serveLocally() {
    LocalService* service = sharedService();
    ASSERT_NE(service, nullptr);
    roles = std::make_unique<ServiceRoles>(*service);
  }
  FakeNetworkInfo& network() { return static_cast<FakeNetworkInfo&>(NetworkInfo::shared()); }
  // The tab bar controller as the window's root.
  ZQTBViewController* showTabs(const DeviceProfile& profile = DeviceProfile::phone375x667()) {
    Device::setProfile(profile);
    driver.reset();  // the old driver's clock goes before the new one installs its own
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    tabs = new ZQTBViewController;
    ui::ViewController::setRootViewController(window.get(), tabs);
    window->makeKeyAndVisible();
    driver->settle();
    return tabs;
  }
  // The screen under the output folder's "tabs", at the profile's scale.
  QString shot(const QString& name) {
    driver->settle();
    const QString path = driver->savePng(outputDir() + "/tabs", name);
    EXPECT_FALSE(path.isEmpty());
    return path;
  }
  // How much lighter (above 0) or darker the status bar's time is drawn than the bar it
  // lies on, in grey levels.
  int statusTextContrast() const {
    const QImage screen = driver->render(nullptr, 1);
    const int mid = screen.width() / 2;
    const int ground = qGray(screen.pixel(mid - 60, 10));
    int ink = ground;
    for (int y = 2; y < 18; ++y)
      for (int x = mid - 20; x < mid + 20; ++x)
        if (const int g = qGray(screen.pixel(x, y)); std::abs(g - ground) > std::abs(ink - ground)) ink = g;
    return ink - ground;
  }
  ZQTBViewController* tabs = nullptr;
  std::unique_ptr<ServiceRoles> roles;
};

}  // namespace zq::test
