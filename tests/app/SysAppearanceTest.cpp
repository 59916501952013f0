// The app-wide bar appearance: a navigation bar made after initSysAppearance shows the
// app's look, with the title size following the screen class.
#include "app/ZQTools.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextMetrics.h"

#include <QFont>
#include <gtest/gtest.h>
#include <memory>

using namespace zq;

namespace {

// The bar appearance and the device profile are shared by the whole process, so each test puts
// back what it found; otherwise its look and screen class would carry over into later tests.
class SysAppearance : public ::testing::Test {
 protected:
  void SetUp() override { ui::ImageStore::registerPlaceholder(ZQTools::getNaviBgImageName(), QSizeF(375, 64)); }
  void TearDown() override {
    ui::NavigationBar::appearance() = savedAppearance;
    Device::setProfile(savedProfile);
    ui::ImageStore::clearCache();
  }
  // GoogleTest builds a new fixture object for each test, so these initialisers copy the shared
  // values before SetUp or the test body can change them.
  ui::NavigationBar::Appearance savedAppearance = ui::NavigationBar::appearance();
  DeviceProfile savedProfile = Device::profile();
};

TEST_F(SysAppearance, BarsMadeAfterwardsCarryTheAppLook) {
  struct Case {
    DeviceProfile profile;
    double titlePoints;
  };
  for (const Case& c : {Case{DeviceProfile::phone375x667(), 18}, Case{DeviceProfile::phone414x736(), 20}}) {
    Device::setProfile(c.profile);
    // The order matters: the profile comes first because the title size follows it, and the bar
    // last because the look reaches bars made after this call. A 375x667 screen gives an 18 point
    // title, 414x736 gives 20.
    ZQTools::initSysAppearance();
    auto bar = std::make_unique<ui::NavigationBar>();

    EXPECT_EQ(bar->titleColor(), QColor(Qt::white));
    EXPECT_EQ(bar->titleShadowColor(), QColor(0, 0, 0, 0)) << "black, fully transparent";
    EXPECT_DOUBLE_EQ(bar->titleFont().pointSizeF(), c.titlePoints);
    EXPECT_TRUE(bar->titleFont().bold());
    EXPECT_EQ(bar->buttonTitleColor(), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(bar->buttonTitleFont().pointSizeF(), 15);
    EXPECT_FALSE(bar->buttonTitleFont().bold());
    EXPECT_FALSE(bar->backgroundImage().isNull());
    EXPECT_EQ(bar->backgroundImage().name(), "nav_bar_bg");
    EXPECT_TRUE(bar->shadowImage().isNull());
    EXPECT_EQ(bar->barStyle(), ui::NavigationBar::BarStyle::Black);

    // An item's title button is drawn in the item title attributes.
    auto* item = new ui::NavigationItem("书架");
    item->setRightBarButtonItem(new ui::BarButtonItem("编辑", [](ui::BarButtonItem*) {}, item));
    bar->pushNavigationItem(item);
    // With no right item view, value(0) gives null and the cast stays null, so the assertion below
    // ends the test before the pointer is used.
    auto* edit = qobject_cast<ui::Button*>(bar->rightItemViews().value(0));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->titleColorForState(ui::StateNormal), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(edit->titleLabel()->font().pointSizeF(), 15);
  }
}

TEST_F(SysAppearance, FirstLaunchStepAppliesIt) {
  // Starts from a default appearance, so the white title and black style below must come from
  // initSysInfo and not from an earlier setup.
  ui::NavigationBar::appearance() = ui::NavigationBar::Appearance();
  ZQTools::initSysInfo();
  auto bar = std::make_unique<ui::NavigationBar>();
  EXPECT_EQ(bar->titleColor(), QColor(Qt::white));
  EXPECT_EQ(bar->barStyle(), ui::NavigationBar::BarStyle::Black);
}

}  // namespace
