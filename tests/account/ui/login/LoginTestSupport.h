#pragma once
// A phone window whose root screen opens the login flow, the application delegate that
// routes the outside platforms' returns, their stand-ins, and one recorder of the
// notifications of a login with the HUD's state at each of them.
#include <QJsonObject>
#include <QStringList>
#include <memory>
#include <optional>

#include "ApiTestSupport.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "account/ui/login/ZQQQBindVC.h"
#include "account/ui/login/ZQRegisterViewController.h"
#include "app/ZQTools.h"
#include "app/ui/ZQAppDelegate.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/outside/FakeQQ.h"
#include "platform/outside/FakeWeChat.h"
#include "platform/outside/FakeWeibo.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "screen/ui/ZQBaseVC.h"
#include "support/TestSupport.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/rows/ZQTextFieldCell.h"

namespace zq::test {

// Gives "-" while no HUD is visible, else kind, text and mask joined by colons, such as
// "error:操作失败:none". The three values go into one arg() call, which fills all places in a single
// pass, so a "%1" inside the HUD's text would stay as it is.
inline QString hudState() {
  if (!ui::ProgressHud::isVisible()) return QStringLiteral("-");
  // Both tables are indexed by the enum's integer value, so their order must follow the enums of
  // ProgressHud; a value added there needs its word here.
  static const char* kinds[] = {"status", "success", "error", "info", "image"};
  static const char* masks[] = {"none", "clear", "black"};
  return QStringLiteral("%1:%2:%3")
      .arg(QLatin1String(kinds[int(ui::ProgressHud::kind())]), ui::ProgressHud::text(),
           QLatin1String(masks[int(ui::ProgressHud::maskType())]));
}

class LoginFlowTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    resetMisuseCount();
    Config::set(QStringLiteral("wechat.apiBase"), service->baseUrl());
    ServiceRegistry::install<QQApi>(qq);
    ServiceRegistry::install<WeChatApi>(wechat);
    ServiceRegistry::install<WeiboApi>(weibo);
    wechat->registerApp(Config::value(QStringLiteral("wechat.appId")), QStringLiteral("test"));
    weibo->registerApp(Config::value(QStringLiteral("weibo.appKey")));
    delegate = std::make_unique<ZQAppDelegate>();
    Application::shared().setDelegate(delegate.get());
    ZQLoginViewController::installLoginPresenter();
    // The bars' look the app gives every navigation bar at launch (after its pictures).
    registerCommonArt();
    ZQTools::initSysAppearance();
    ZQUserManager::shareUserManager().forgetInMemorySession();
    // The HUD is read inside the observer, so an entry holds its state at delivery and not at the
    // end of the test. Each closure captures `this`, which is why its token is kept for removal.
    for (const char* name : {kLoginUserWillChangeNotice, kUserInfoChangeNotice, kLoginUserChangeNotice,
                              kZQNotifyLoginSuccess, kZQNotifyRegisterSuccess, kWillLoginNotice}) {
      observers.push_back(NotificationCenter::defaultCenter().addObserver(
          QString::fromLatin1(name), nullptr,
          [this](const Notification& n) { notices << n.name + QStringLiteral(" ") + hudState(); }));
    }
    show(DeviceProfile::phone375x667());
  }
  // The order matters: the observers go first because they point into this fixture, the root
  // screen leaves the window before the window dies, and the driver outlives both to settle what
  // they left behind. The application drops its delegate pointer before the delegate is destroyed.
  // The null checks cover a fixture in which show() never ran.
  void TearDown() override {
    for (const auto& token : observers) NotificationCenter::defaultCenter().removeObserver(token);
    ui::ProgressHud::dismiss();
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    if (driver) driver->settle();
    window.reset();
    if (driver) driver->settle();
    driver.reset();
    Application::shared().setDelegate(nullptr);
    delegate.reset();
    setLoginPresenter(nullptr);
    ServiceRegistry::install<QQApi>(nullptr);
    ServiceRegistry::install<WeChatApi>(nullptr);
    ServiceRegistry::install<WeiboApi>(nullptr);
    ZQUserManager::shareUserManager().forgetInMemorySession();
    Device::setProfile(DeviceProfile::phone375x667());
    ui::NavigationBar::appearance() = savedAppearance;
    Config::reload();
    ActionTest::TearDown();
  }

  // A new window of `profile` with a plain screen at the root of a navigation controller.
  void show(const DeviceProfile& profile) {
    // A test may call this again for another device size. The profile is set before the window is
    // built, and `opener` then names the new root screen, so pointers to screens of the earlier
    // window must not be used afterwards. `notices` and `gateAnswers` are kept.
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    window.reset();
    Device::setProfile(profile);
    driver.reset();  // the old driver's clock goes before the new one installs its own
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    opener = new ZQBaseVC;
    ui::ViewController::setRootViewController(window.get(), new ui::NavigationController(opener));
    window->makeKeyAndVisible();
    driver->settle();
  }

  // The login screen through the gate; the gate's answers go to `gateAnswers`.
  ZQLoginViewController* openThroughGate() {
    // The gate has to answer false at once, so this works only while nobody is logged in. The
    // callback's answer comes later, or not at all if the flow closes by another way.
    EXPECT_FALSE(checkloginWithVC(opener, [this](bool yes) { gateAnswers << yes; }));
    driver->settle();
    return presentedLogin();
  }
  // What the opener's screen presents (the presentation sits on its navigation controller).
  ui::ViewController* presented() const {
    // Null means that nothing is presented; tests wait for that to know the whole flow has closed.
    if (ui::ViewController* vc = opener->presentedViewController()) return vc;
    return opener->navigationController() ? opener->navigationController()->presentedViewController() : nullptr;
  }
  // Looks at the first controller, not the top one, so the login screen is found even when another
  // screen is pushed over it.
  ZQLoginViewController* presentedLogin() const {
    auto* nav = qobject_cast<ui::NavigationController*>(presented());
    if (!nav || nav->viewControllers().isEmpty()) return nullptr;
    return qobject_cast<ZQLoginViewController*>(nav->viewControllers().first());
  }
  ui::NavigationController* loginNav() const {
    return qobject_cast<ui::NavigationController*>(presented());
  }
  static ui::TextField* field(ui::TableView* table, int row) {
    auto* cell = dynamic_cast<ZQTextFieldCell*>(table->cellForRowAtIndexPath(ui::IndexPath{0, row}));
    return cell ? cell->cellTextField() : nullptr;
  }
  // Taps the field and types into it.
  void typeInto(ui::TextField* f, const QString& text) {
    // A failed ASSERT leaves just this helper, and the test body goes on. ASSERT also needs a void
    // function, so the helpers that return a screen use EXPECT and a null result.
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(driver->tap(f)) << driver->lastFailure().toStdString();
    ASSERT_TRUE(driver->type(text));
  }
  void tapButton(ui::Button* button) { ASSERT_TRUE(driver->tap(button)) << driver->lastFailure().toStdString(); }
  // Null when the footer is of another type or has too few buttons. On the completion screen index
  // 0 binds an existing account and index 1 skips to a new one.
  static ui::Button* mainButton(ui::TableView* table, int index = 0) {
    auto* footer = qobject_cast<ZQLoginButtonsView*>(table->tableFooterView());
    return footer && index < footer->buttons().size() ? footer->buttons().at(index) : nullptr;
  }
  // Waits until the HUD shows `text` (any kind).
  bool hudShows(const QString& text) {
    return driver->runUntil([&] { return ui::ProgressHud::isVisible() && ui::ProgressHud::text() == text; });
  }
  // The visible account alert (title, message), if any.
  std::optional<std::pair<QString, QString>> accountAlert() const {
    for (auto* alert : driver->findAll<ZQAlertView>())
      if (!alert->isHidden() && alert->window()) return std::make_pair(alert->title(), alert->message());
    return std::nullopt;
  }
  static qint64 activeUserId() { return ZQUserManager::shareUserManager().activeUserId(); }
  QStringList noticeNames() const {
    QStringList names;
    // Cuts each entry at its first blank: "LoginUserChangeNotice success:登录成功！:none" gives
    // "LoginUserChangeNotice".
    for (const QString& n : notices) names << n.section(QLatin1Char(' '), 0, 0);
    return names;
  }

  std::shared_ptr<FakeQQ> qq = std::make_shared<FakeQQ>();
  std::shared_ptr<FakeWeChat> wechat = std::make_shared<FakeWeChat>();
  std::shared_ptr<FakeWeibo> weibo = std::make_shared<FakeWeibo>();
  std::unique_ptr<ZQAppDelegate> delegate;
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ZQBaseVC* opener = nullptr;
  QList<bool> gateAnswers;
  QStringList notices;
  std::vector<ObserverToken> observers;
  // A copy taken when the fixture is constructed, thus before SetUp changes the look; TearDown
  // writes it back.
  ui::NavigationBar::Appearance savedAppearance = ui::NavigationBar::appearance();
};

}  // namespace zq::test
