#pragma once
// The account security screens on a phone window against the local service: a logged-in
// user with a chosen state, screens pushed on the opener's navigation controller, the
// outside platforms' stand-ins and the HUD, tips and alerts the screens show.
#include "account/ui/login/LoginTestSupport.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQUser.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"

#include <algorithm>

namespace zq::test {

class SecurityTest : public LoginFlowTest {
 protected:
  void SetUp() override {
    LoginFlowTest::SetUp();
    // The user table the screens store into.
    ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase();
    observers.push_back(NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(kZQMyAccoutInfoChangedNotification), nullptr,
        [this](const Notification& n) { accountNotices << n.name; }));
  }

  void TearDown() override {
    // Tests may install session services that point at their own locals.
    ZQUserManager::shareUserManager().setServices({});
    LoginFlowTest::TearDown();
  }

  // Makes a logged-in user of `userId` with `state` the active one (no request).
  std::shared_ptr<ZQUser> signIn(qint64 userId, qint64 state, const QString& account = QStringLiteral("demo"),
                                 const QString& email = QStringLiteral("demo@example.com")) {
    auto user = std::make_shared<ZQUser>();
    user->userId = userId;
    user->account = account;
    user->nickname = QStringLiteral("小鲸鱼");
    user->email = email;
    user->userState = state;
    user->token = QStringLiteral("demo-user-token-2001");
    ZQUserManager::shareUserManager().setActiveUser(user);
    return user;
  }
  static std::shared_ptr<ZQUser> active() { return ZQUserManager::shareUserManager().activeUser(); }
  static std::shared_ptr<ZQUser> storedRow(qint64 userId) {
    return ZQDBManager::shareDBManager().queryUserWithUserId(userId);
  }

  ui::NavigationController* nav() const { return opener->navigationController(); }
  template <typename Screen>
  Screen* push(Screen* screen) {
    nav()->pushViewController(screen, false);
    driver->settle();
    return screen;
  }
  ui::ViewController* top() const { return nav()->topViewController(); }

  // A tip, HUD text or label showing exactly one of `texts` appears.
  bool shows(std::initializer_list<QString> texts) {
    return driver->runUntil([&] {
      return std::any_of(texts.begin(), texts.end(), [&](const QString& text) {
        return driver->findByText(text) != nullptr ||
               (ui::ProgressHud::isVisible() && ui::ProgressHud::text() == text);
      });
    });
  }
  bool shows(const QString& text) { return shows({text}); }
  // The requests of `path` reach `count`.
  bool receivedCount(const QString& path, qsizetype count) {
    return driver->runUntil([&] { return received(path).size() >= count; });
  }
  // Every request sent so far has been answered and its reply handled.
  bool repliesHandled() {
    const bool idle = spinUntilNoRequestInFlight();
    driver->settle();
    return idle;
  }
  // The dialog alert (ZQAlertView) on screen: (title, message, buttons).
  ZQAlertView* dialog() const {
    for (auto* alert : driver->findAll<ZQAlertView>())
      if (!alert->isHidden() && alert->window()) return alert;
    return nullptr;
  }
  bool tapDialogButton(const QString& title) {
    ZQAlertView* alert = dialog();
    if (!alert) return false;
    for (ui::Button* b : alert->buttons())
      if (b->titleForState(ui::StateNormal) == title) {
        const bool ok = driver->tap(b);
        driver->settle();
        return ok;
      }
    return false;
  }
  void savePng(const QString& name) {
    driver->settle();
    EXPECT_FALSE(driver->savePng(outputDir(), name).isEmpty()) << name.toStdString();
  }

  QStringList accountNotices;
};

}  // namespace zq::test
