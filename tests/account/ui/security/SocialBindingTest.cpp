// The social binding screen against the local service and the platforms' stand-ins: rows
// and nicknames, binding through each platform, unbinding, the log-out offer, and what it
// does with failed or hostile replies.
#include "SecurityTestSupport.h"
#include "account/requests/ZQAccountOperations.h"
#include "account/ui/security/ZQSocialBindingVC.h"
#include "mine/ui/tab/ZQMineItemCell.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/SecureStore.h"
#include "platform/ui/Label.h"

namespace zq::test {
namespace {

const QString kBind = QStringLiteral("/zzharu/usercenter/ThirdPartyRegister.action");
const QString kUnbind = QStringLiteral("/zzharu/userclient/unBund.action");
const QString kExtra = QStringLiteral("/zzharu/userclient/userExtInfo.action");
const QString kUserInfo = QStringLiteral("/zzharu/userclient/ClientGetUserInfo.action");
const QString kAutoRegister = QStringLiteral("/zzharu/usercenter/AutoRegister.action");

class SocialBindingTest : public SecurityTest {
 protected:
  // The session is one of the tests' own: the service answers it from the fixtures they
  // script, not from a demo account's record.
  void signIn(qint64 userId, qint64 state) {
    auto user = std::make_shared<ZQUser>(*SecurityTest::signIn(userId, state));
    user->token = QStringLiteral("tok-binding");
    ZQUserManager::shareUserManager().setActiveUser(user);
    ZQUserManager::shareUserManager().setToken(user->token);
  }
  // Opens the screen for `userId` (its refreshed record comes from the service's fixture)
  // and waits until the refresh and, when something is bound, the nicknames are in.
  ZQSocialBindingVC* open(qint64 userId, qint64 state) {
    signIn(userId, state);
    auto* screen = push(new ZQSocialBindingVC);
    EXPECT_TRUE(receivedCount(kUserInfo, 1));
    EXPECT_TRUE(spinUntilQuiet());
  driver->settle();
    driver->settle();
    return screen;
  }
  ZQMineItemCell* row(ZQSocialBindingVC* screen, int index) {
    return dynamic_cast<ZQMineItemCell*>(driver->cellAt(screen->tableView(), ui::IndexPath{0, index}));
  }
  QString desc(ZQSocialBindingVC* screen, int index) {
    ZQMineItemCell* cell = row(screen, index);
    return cell ? cell->descLabel()->text() : QStringLiteral("<no row>");
  }
  void tapRow(ZQSocialBindingVC* screen, int index) {
    ZQMineItemCell* cell = row(screen, index);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(driver->tap(cell)) << driver->lastFailure().toStdString();
    driver->settle();
  }
};

TEST_F(SocialBindingTest, RowsShowTheBoundPlatformsWithTheirNicknames) {
  struct Case {
    qint64 userId;
    QStringList descriptions;  // WeChat, QQ, Weibo
    bool asksNicknames;
  };
  const QList<Case> cases = {
      {3000, {"未绑定", "未绑定", "未绑定"}, false},
      // The extra information names the WeChat row too, bound or not.
      {3001, {"小满的微信", "小满的QQ", "未绑定"}, true},
      // WeChat's entry has type 3: any type but 1 and 2 names the WeChat row.
      {3003, {"小满的微信", "小满的QQ", "未绑定"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userId);
    control(*service, QStringLiteral("/_test/reset"));
    // The state given here is replaced by the service's record of the user.
    ZQSocialBindingVC* screen = open(c.userId, 0);
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_TRUE(hasParams(lastParams(kUserInfo), {{"userId", c.userId}}));
    if (c.asksNicknames) {
      ASSERT_TRUE(driver->runUntil([&] { return desc(screen, 1) == c.descriptions[1]; }));
      EXPECT_TRUE(hasParams(lastParams(kExtra), {{"type", 1}}));
    } else {
      EXPECT_TRUE(received(kExtra).isEmpty());
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(desc(screen, i), c.descriptions[i]) << i;
      const bool bound = screen->vcModel()->socialSource().at(i)->isBinding;
      EXPECT_EQ(row(screen, i)->descLabel()->textColor(), bound ? QColor(135, 135, 135) : QColor(171, 171, 171));
    }
    EXPECT_FALSE(row(screen, 0)->bottomLine()->isHidden());
    EXPECT_TRUE(row(screen, 2)->bottomLine()->isHidden());
    savePng(QStringLiteral("social_binding_%1").arg(c.userId));
    nav()->popToRootViewController(false);
    driver->settle();
  }
}

TEST_F(SocialBindingTest, EachPlatformBindsAndTheNewTokenGoesToTheSecureStore) {
  ZQSocialBindingVC* screen = open(3000, 0);
  UrlOpener::setOpenableSchemes({QStringLiteral("weixin")});

  // QQ: the profile's values are sent with the prefixed open id.
  qq->queueUserInfo(0, QJsonObject{{"nickname", "Q友"}, {"gender", "男"}, {"figureurl_qq_2", "http://q/c.png"}});
  tapRow(screen, 1);
  EXPECT_EQ(screen->qqOAuth(), qq.get());
  qq->respondLogin("qq-token", "qq-open");
  ASSERT_TRUE(receivedCount(kBind, 1));
  EXPECT_TRUE(hasParams(lastParams(kBind), {{"openId", "QQ_qq-open"}, {"nickname", "Q友"}, {"sex", 1},
                                            {"cover", "http://q/c.png"}, {"accessToken", "qq-token"}, {"type", 1}}));
  ASSERT_TRUE(driver->runUntil([] { return active()->isTrueOfUserStateType(32); }));
  EXPECT_EQ(ZQUserManager::shareUserManager().token(), "demo-bound-token-2001");
  EXPECT_FALSE(UserDefaults::standard().contains(QStringLiteral("token")));
  EXPECT_TRUE(storedRow(3000)->isTrueOfUserStateType(32));
  ASSERT_TRUE(driver->runUntil([&] { return desc(screen, 1) == "小满的QQ"; }));

  // WeChat: the code is exchanged (escaped) at the OAuth endpoint, then bound.
  tapRow(screen, 0);
  wechat->respondAuth("c&d=e f");
  ASSERT_TRUE(receivedCount(kBind, 2));
  const QString token = QStringLiteral("/sns/oauth2/access_token");
  EXPECT_EQ(received(token).size(), 1);
  EXPECT_TRUE(hasParams(lastParams(token), {{"code", "c&d=e f"}, {"grant_type", "authorization_code"}}));
  EXPECT_TRUE(hasParams(lastParams(kBind), {{"openId", "WeiXin_o6_demo_wechat_openid_0001"},
                                            {"accessToken", "demo-wechat-access-token"}, {"type", 1}}));
  ASSERT_TRUE(driver->runUntil([] { return active()->isTrueOfUserStateType(128); }));

  // Weibo: the open id names the Weibo user; the expiry goes as whole seconds.
  tapRow(screen, 2);
  ASSERT_FALSE(weibo->calls().empty());
  EXPECT_EQ(weibo->calls().back().name, "sendAuthorizeRequest");
  WeiboResponse fields;
  fields.userId = QStringLiteral("5566");
  fields.accessToken = QStringLiteral("wb-token");
  fields.refreshToken = QStringLiteral("wb-refresh");
  fields.expirationDate = Clock::current()->now().addSecs(3601);
  weibo->respondAuthorize(WeiboResponse::kSuccess, fields);
  ASSERT_TRUE(receivedCount(kBind, 3));
  EXPECT_TRUE(hasParams(lastParams(kBind), {{"openId", "Sina_5566"}, {"accessToken", "wb-token"},
                                            {"refreshToken", "wb-refresh"}, {"expiresIn", 3600}, {"type", 1}}));
  ASSERT_TRUE(driver->runUntil([] { return active()->userState == (16 | 32 | 128); }));
  EXPECT_EQ(storedRow(3000)->userState, 16 | 32 | 128);
  EXPECT_GE(accountNotices.size(), 3);
  savePng(QStringLiteral("social_binding_all_bound"));
}

TEST_F(SocialBindingTest, UnbindingAsksFirstAndStoresTheRow) {
  ZQSocialBindingVC* screen = open(3003, 0);  // QQ and WeChat bound, no verified e-mail
  tapRow(screen, 1);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->title(), "解除绑定");
  EXPECT_EQ(dialog()->message(), "您确定要解除QQ的绑定吗？\n解除绑定后将不能登录和分享");
  savePng(QStringLiteral("social_binding_unbind_dialog"));
  ASSERT_TRUE(tapDialogButton("取消"));
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_TRUE(received(kUnbind).isEmpty());

  // A refusal keeps everything as it was.
  failNext(kUnbind, QStringLiteral("code=7"));
  tapRow(screen, 1);
  ASSERT_TRUE(tapDialogButton("确定"));
  ASSERT_TRUE(shows("操作失败"));
  EXPECT_TRUE(active()->isTrueOfUserStateType(32));

  tapRow(screen, 1);
  ASSERT_TRUE(tapDialogButton("确定"));
  ASSERT_TRUE(receivedCount(kUnbind, 2));
  EXPECT_TRUE(hasParams(lastParams(kUnbind), {{"type", 1}}));
  ASSERT_TRUE(driver->runUntil([] { return !active()->isTrueOfUserStateType(32); }));
  EXPECT_EQ(storedRow(3003)->userState, 128);
  ASSERT_TRUE(driver->runUntil([&] { return !screen->vcModel()->socialSource().at(1)->isBinding; }));
  EXPECT_TRUE(driver->runUntil([&] { return row(screen, 1)->descLabel()->textColor() == QColor(171, 171, 171); }));
  driver->advance(3000);  // the success HUD, which holds touches, goes
  driver->settle();

  // WeChat is now the only way in: the screen offers to log out instead.
  tapRow(screen, 0);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->message(), "微信帐号正在用于登录不能解绑绑定\n您是否要退出登录");
  EXPECT_EQ(dialog()->buttonTitles(), (QStringList{"取消", "退出登录"}));
  ASSERT_TRUE(tapDialogButton("取消"));
}

TEST_F(SocialBindingTest, ASolePlatformWithAVerifiedEmailMayBeUnbound) {
  ZQSocialBindingVC* screen = open(3002, 0);  // QQ with e-mail bits 2 and 4
  tapRow(screen, 1);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->buttonTitles(), (QStringList{"取消", "确定"}));
  ASSERT_TRUE(tapDialogButton("确定"));
  ASSERT_TRUE(receivedCount(kUnbind, 1));
  ASSERT_TRUE(driver->runUntil([] { return active()->userState == 6; }));
}

TEST_F(SocialBindingTest, LogOutRunsInOrderAndLeavesTheScreen) {
  ZQAccountOperations::installSessionServices();
  ZQSessionServices services = ZQUserManager::shareUserManager().services();
  QStringList calls;
  services.checkStrategyVersion = nullptr;
  services.cleanCollections = [&] { calls << "cleanCollections"; };
  services.loadServerData = [&](qint64 id) { calls << QStringLiteral("load %1").arg(id); };
  ZQUserManager::shareUserManager().setServices(services);
  QStringList order;
  for (const char* name : {kAutoLoginNotice, kZQMyAccoutInfoChangedNotification, kLoginUserChangeNotice})
    observers.push_back(NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(name), nullptr, [&order](const Notification& n) { order << n.name; }));

  ZQSocialBindingVC* screen = open(3001, 0);  // QQ only, no verified e-mail
  QPointer<ZQSocialBindingVC> alive(screen);
  calls.clear();
  order.clear();
  tapRow(screen, 1);
  EXPECT_EQ(dialog()->message(), "QQ帐号正在用于登录不能解绑绑定\n您是否要退出登录");
  ASSERT_TRUE(tapDialogButton("退出登录"));
  // (The fresh device registration announces itself once more when its reply is in.)
  EXPECT_EQ(order.mid(0, 3),
            (QStringList{"AutoLoginNotice", "kZQMyAccoutInfoChangedNotification", "LoginUserChangeNotice"}));
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_NE(driver->findByText("退出登录"), nullptr);  // the tip
  EXPECT_EQ(top(), opener);
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUserId(), kAnonymousUserId);
  EXPECT_EQ(active()->nickname, "尚未登录");
  EXPECT_TRUE(calls.contains("cleanCollections"));
  ASSERT_TRUE(receivedCount(kAutoRegister, 1));
  ASSERT_TRUE(driver->runUntil([] { return ZQUserManager::shareUserManager().token() == "demo-device-token"; }));
  EXPECT_EQ(received(kAutoRegister).size(), 1);
  EXPECT_FALSE(calls.join(',').contains("load"));
  EXPECT_TRUE(received(kUnbind).isEmpty());
  driver->settle();
  EXPECT_TRUE(alive.isNull() || !alive->view()->window());
}

TEST_F(SocialBindingTest, PlatformFailuresAreToldAndNothingIsBound) {
  ZQSocialBindingVC* screen = open(3000, 0);

  UrlOpener::setOpenableSchemes({});
  tapRow(screen, 0);
  EXPECT_TRUE(shows("您尚未安装微信"));
  EXPECT_TRUE(wechat->requests().empty());
  // Without QQ or Weibo on the machine a tap says so and asks nothing of them.
  qq->setInstalled(false);
  weibo->setInstalled(false);
  const size_t qqCalls = qq->calls().size();
  tapRow(screen, 1);
  EXPECT_TRUE(shows("您尚未安装QQ"));
  tapRow(screen, 2);
  EXPECT_TRUE(shows("您尚未安装新浪微博"));
  EXPECT_EQ(qq->calls().size(), qqCalls);
  EXPECT_TRUE(weibo->calls().empty() || weibo->calls().back().name != "sendAuthorizeRequest");
  qq->setInstalled(true);
  weibo->setInstalled(true);

  UrlOpener::setOpenableSchemes({QStringLiteral("weixin")});
  // A token reply without an open id, then one that is not JSON (silent).
  failNext(QStringLiteral("/sns/oauth2/access_token"), QStringLiteral("content=%7B%22access_token%22:%22x%22%7D"));
  tapRow(screen, 0);
  wechat->respondAuth("code-1");
  EXPECT_TRUE(shows("绑定失败"));
  ui::ProgressHud::dismiss();
  failNext(QStringLiteral("/sns/oauth2/access_token"), QStringLiteral("content=not-json"));
  tapRow(screen, 0);
  wechat->respondAuth("code-2");
  ASSERT_TRUE(receivedCount(QStringLiteral("/sns/oauth2/access_token"), 2));
  EXPECT_TRUE(spinUntilQuiet());
  driver->settle();
  EXPECT_FALSE(ui::ProgressHud::isVisible());

  tapRow(screen, 1);
  qq->respondNoNetwork();
  EXPECT_TRUE(shows("网络无连接"));
  qq->respondLoginCancelled();
  qq->respondLogin("", "qq-open");
  EXPECT_TRUE(shows("登录失败"));
  ui::ProgressHud::dismiss();

  // The service refuses the binding: a tip with its message.
  failNext(kBind, QStringLiteral("code=9"));
  qq->queueUserInfo(0, {});
  qq->respondLogin("qq-token", "qq-open");
  ASSERT_TRUE(shows("操作失败"));
  EXPECT_FALSE(ui::ProgressHud::isVisible());

  // Weibo cancelled or without a refresh token: nothing is sent.
  weibo->respondAuthorize(WeiboResponse::kUserCancel);
  WeiboResponse partial;
  partial.accessToken = QStringLiteral("wb-token");
  weibo->respondAuthorize(WeiboResponse::kSuccess, partial);
  ASSERT_TRUE(driver->runUntil([&] { return screen->sinaResponses().size() >= 2; }));
  EXPECT_EQ(received(kBind).size(), 1);
  EXPECT_EQ(active()->userState, 0);
}

TEST_F(SocialBindingTest, CodesGoToTheLoginScreenWhileOneIsOpen) {
  ZQSocialBindingVC* screen = open(3000, 0);
  // A logged-in user passes the gate: the login screen is presented directly.
  auto* login = new ZQLoginViewController;
  opener->presentViewController(new ui::NavigationController(login), false);
  driver->settle();
  wechat->respondAuth("for-login");
  ASSERT_TRUE(driver->runUntil([&] { return !login->weixinCodes().isEmpty(); }));
  EXPECT_TRUE(screen->weixinCodes().isEmpty());
}

TEST_F(SocialBindingTest, HostileRepliesLeaveTheRowsStanding) {
  // "userState" as a text, then nicknames that are no list.
  failNext(kExtra, QStringLiteral("content=%7B%22status%22:0,%22data%22:%7B%22thirdNick%22:%22x%22%7D%7D"));
  ZQSocialBindingVC* screen = open(3004, 0);
  EXPECT_EQ(active()->userState, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(desc(screen, i), "未绑定");

  signIn(3004, 160);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQMyAccoutInfoChangedNotification));
  ASSERT_TRUE(receivedCount(kExtra, 1));
  EXPECT_TRUE(spinUntilQuiet());
  driver->settle();
  EXPECT_EQ(desc(screen, 0), QString());
  EXPECT_EQ(desc(screen, 1), QString());
  EXPECT_EQ(desc(screen, 2), "未绑定");
}

}  // namespace
}  // namespace zq::test
