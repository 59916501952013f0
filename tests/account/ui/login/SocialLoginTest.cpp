// Logins through QQ, WeChat and Weibo (their stand-ins, returning through the application
// delegate) against the local service, and the completion screen they open when the
// service knows no account for the identity.
#include "API/ZQHTTPParam.h"
#include "LoginTestSupport.h"
#include "account/ui/security/ZQSocialBindingVC.h"
#include "platform/foundation/Clock.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkInfo.h"

namespace zq::test {
namespace {

// The first two paths belong to the app's service. The two below are WeChat's, which the local
// service answers as well because SetUp points the WeChat base address at it.
const QString kThirdLogin = QStringLiteral("/zzharu/usercenter/ThirdPartyLogin.action");
const QString kThirdRegister = QStringLiteral("/zzharu/usercenter/ThirdPartyRegister.action");
const QString kToken = QStringLiteral("/sns/oauth2/access_token");
const QString kProfile = QStringLiteral("/sns/userinfo");

class SocialLoginTest : public LoginFlowTest {
 protected:
  // Each test starts with the login screen open and an empty record. A failed ASSERT in SetUp
  // keeps the test body from running, so the tests use `login` without a null check.
  void SetUp() override {
    LoginFlowTest::SetUp();
    login = openThroughGate();
    ASSERT_NE(login, nullptr);
    notices.clear();
  }
  // The next `times` service logins fail.
  void failLogins(int times) {
    // The number must match the logins the flow will make: one for QQ and Weibo, two for a WeChat
    // identity that is tried again after its profile has been fetched. A failure left unused would
    // hit a later login of the same test.
    control(*service, QStringLiteral("/_test/fail?path=%1&times=%2&code=5").arg(kThirdLogin).arg(times));
  }
  // The next reply of `path` carries `body`.
  void replaceNextBody(const QString& path, const QString& body) { test::replaceNextBody(*service, path, body); }
  // The login flow must stay presented while this waits, since loginNav() is used on every turn.
  // The final settle lets the push finish before a test taps anything.
  ZQQQBindVC* waitForCompletionScreen() {
    EXPECT_TRUE(driver->runUntil([&] { return qobject_cast<ZQQQBindVC*>(loginNav()->topViewController()) != nullptr; }));
    driver->settle();
    return qobject_cast<ZQQQBindVC*>(loginNav()->topViewController());
  }
  int authorizeCalls() const {
    return int(std::count_if(qq->calls().begin(), qq->calls().end(),
                             [](const StandinCall& c) { return c.name == "authorize"; }));
  }
  ZQLoginViewController* login = nullptr;
};

// ---- QQ ----

TEST_F(SocialLoginTest, QQLogin) {
  ASSERT_TRUE(driver->tapText("腾讯QQ"));
  ASSERT_EQ(authorizeCalls(), 1);
  // The first recorded argument is the permission list, which must be the login screen's own.
  EXPECT_EQ(qq->calls().back().arguments.value(0).toStringList(), login->permissons());
  EXPECT_EQ(login->permissons(), (QStringList{"get_info", "get_user_info", "get_simple_userinfo"}));
  // The blank and the "&" in the open id check its encoding: the service must read back exactly
  // "QQ_qq open&id".
  qq->respondLogin("qq-token", "qq open&id");
  ASSERT_TRUE(driver->runUntil([&] { return gateAnswers.size() == 1; }));
  EXPECT_EQ(gateAnswers, QList<bool>{true});
  EXPECT_EQ(lastParams(kThirdLogin).value("openId").toString(), "QQ_qq open&id");
  // The first two notices come while the login is still shown as running, the last two once the
  // HUD says success. The mask is "none" here, unlike the "clear" of a registration.
  EXPECT_EQ(notices, (QStringList{"LoginUserWillChangeNotice status:正在登录..:none",
                                  "UserInfoChangeNotice status:正在登录..:none",
                                  "LoginUserChangeNotice success:登录成功！:none",
                                  "kZQNotifyLoginSuccess success:登录成功！:none"}));
}

// One refused login leads to three outcomes, depending on the profile request that follows: an
// error code in its reply, a request that cannot be sent, or a usable profile. All three run on
// one screen, so the counts of requests and notices add up.
TEST_F(SocialLoginTest, QQFailedLoginFetchesTheProfile) {
  // A profile code other than 0: the user stays on the login screen, told nothing.
  failLogins(1);
  qq->queueUserInfo(100030, {});
  qq->respondLogin("qq-token", "qq-open");
  ASSERT_TRUE(driver->runUntil([&] { return !received(kThirdLogin).isEmpty(); }));
  // That nothing happens cannot be waited for as a condition, so the test lets the pending work
  // run out before it checks.
  EXPECT_TRUE(spinUntilQuiet());
  driver->settle();
  EXPECT_EQ(loginNav()->topViewController(), login);
  EXPECT_FALSE(ui::ProgressHud::isVisible());

  // The profile request cannot be sent: the login's error after 3 s on the clock.
  failLogins(1);
  qq->failNextUserInfoSend();
  qq->respondLogin("qq-token", "qq-open");
  // Two requests in total: one from the part above and one from this part. The HUD must be gone
  // too, so that the delay is measured from a clean state.
  ASSERT_TRUE(driver->runUntil([&] { return received(kThirdLogin).size() == 2 && !ui::ProgressHud::isVisible(); }));
  // Both sides of the limit: at 2999 ms nothing is shown yet, and one more millisecond makes 3000
  // and brings the error.
  driver->advance(2999);
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  driver->advance(1);
  EXPECT_EQ(hudState(), "error:操作失败:none");
  // Removed by hand so that the error does not linger into the next part.
  ui::ProgressHud::dismiss();

  // Code 0: the completion screen with the profile.
  failLogins(1);
  const QJsonObject profile{{"ret", 0}, {"nickname", "Q友"}, {"gender", "男"}, {"figureurl_qq_2", "http://x/q.png"}};
  qq->queueUserInfo(0, profile);
  qq->respondLogin("qq-token", "qq-open");
  ZQQQBindVC* bind = waitForCompletionScreen();
  ASSERT_NE(bind, nullptr);
  EXPECT_EQ(bind->loginWay(), 0);
  EXPECT_EQ(bind->openID(), "qq-open");
  EXPECT_EQ(bind->accessToken(), "qq-token");
  // The completion screen gets the whole profile unchanged and picks out its values only when it
  // sends the request.
  EXPECT_EQ(bind->userInfo(), profile.toVariantMap());
  // Each of the three logins announced a coming change of user, and none of them carried it out.
  EXPECT_EQ(noticeNames().count("LoginUserWillChangeNotice"), 3);
  EXPECT_FALSE(noticeNames().contains("LoginUserChangeNotice"));

  // Skipping creates the account from the profile and closes the whole flow.
  tapButton(mainButton(bind->tableView(), 1));
  ASSERT_TRUE(driver->runUntil([&] { return presented() == nullptr; }));
  // Skipping sends account and password empty with type 0, while binding sends type 1. The
  // nickname and cover come from the profile, and the gender "男" becomes sex 1.
  EXPECT_TRUE(hasParams(lastParams(kThirdRegister), {{"openId", "QQ_qq-open"},
                                                     {"account", ""},
                                                     {"pwd", ""},
                                                     {"nickname", "Q友"},
                                                     {"cover", "http://x/q.png"},
                                                     {"sex", 1},
                                                     {"accessToken", "qq-token"},
                                                     {"type", 0}}));
  EXPECT_EQ(activeUserId(), 2001);
  driver->settle();
  EXPECT_TRUE(gateAnswers.isEmpty());  // closed without the login screen's closing
}

// A cancel, a missing network, an empty token and an empty open id all come back through the
// delegate and must leave no request, no HUD and no notice.
TEST_F(SocialLoginTest, QQAuthorisationEndsThatSendNothing) {
  qq->respondLoginCancelled();
  qq->respondNoNetwork();
  qq->respondLogin("", "qq-open");       // no token
  qq->respondLogin("qq-token", "");      // no open id: no HUD either
  EXPECT_TRUE(spinUntilQuiet());
  driver->settle();
  EXPECT_TRUE(received(kThirdLogin).isEmpty());
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  EXPECT_TRUE(notices.isEmpty());

  // Without network and without the QQ app nothing is asked of QQ.
  network->setStatus(NetworkInfo::NotReachable);
  qq->setInstalled(false);
  ASSERT_TRUE(driver->tapText("腾讯QQ"));
  EXPECT_EQ(authorizeCalls(), 0);
  EXPECT_NE(driver->findByText("您还没有安装QQ！"), nullptr);
  // Only the app is put back and the network stays unreachable, yet QQ is asked now: the installed
  // app is enough.
  qq->setInstalled(true);
  ASSERT_TRUE(driver->tapText("腾讯QQ"));
  EXPECT_EQ(authorizeCalls(), 1);
}

// ---- WeChat ----

TEST_F(SocialLoginTest, WeChatCodeExchangeAndLogin) {
  ASSERT_TRUE(driver->tapText("微信"));
  ASSERT_EQ(wechat->requests().size(), 1u);
  ASSERT_TRUE(std::holds_alternative<WXAuthRequest>(wechat->requests()[0]));
  EXPECT_EQ(std::get<WXAuthRequest>(wechat->requests()[0]).scope, "snsapi_userinfo");
  // "&", "=" and the blank would break the query if the code were not encoded; the token request
  // must carry it unchanged.
  wechat->respondAuth("c&d=e f");
  ASSERT_TRUE(driver->runUntil([&] { return gateAnswers.size() == 1; }));
  EXPECT_EQ(gateAnswers, QList<bool>{true});
  EXPECT_TRUE(hasParams(lastParams(kToken), {{"code", "c&d=e f"}, {"appid", Config::value("wechat.appId")}}));
  // The service's token reply has six keys: read as the profile, one login.
  EXPECT_EQ(received(kThirdLogin).size(), 1);
  EXPECT_EQ(lastParams(kThirdLogin).value("openId").toString(), "WeiXin_o6_demo_wechat_openid_0001");
  EXPECT_EQ(noticeNames(), (QStringList{"LoginUserWillChangeNotice", "UserInfoChangeNotice", "LoginUserChangeNotice",
                                        "kZQNotifyLoginSuccess"}));
}

// This token reply has just four keys, so it is not taken as a profile. The first login uses the
// bare identity and is refused, then the profile is fetched, and a second login is refused as well
// before the completion screen opens. Hence two failures, two logins and two announcements.
TEST_F(SocialLoginTest, WeChatIdentityWithoutAccountLogsInTwiceThenCompletes) {
  replaceNextBody(kToken, R"({"access_token":"tok&x=1","openid":"o6_sparse","expires_in":7200,"scope":"s"})");
  failLogins(2);
  wechat->respondAuth("code-1");
  ZQQQBindVC* bind = waitForCompletionScreen();
  ASSERT_NE(bind, nullptr);
  EXPECT_EQ(received(kThirdLogin).size(), 2);
  // The token contains "&x=1" to show that it reaches the profile request whole and is not split
  // into another parameter.
  EXPECT_TRUE(hasParams(lastParams(kProfile), {{"access_token", "tok&x=1"}, {"openid", "o6_sparse"}}));
  EXPECT_EQ(noticeNames().count("LoginUserWillChangeNotice"), 2);
  EXPECT_EQ(bind->loginWay(), 1);
  EXPECT_EQ(bind->openID(), "o6_sparse");
  // For WeChat the screen holds no token of its own; the registration takes it from the profile,
  // which has none here, so an empty one is sent.
  EXPECT_FALSE(bind->accessToken().has_value());

  // The sparse profile: no sex (2) and no token (empty).
  tapButton(mainButton(bind->tableView(), 1));
  ASSERT_TRUE(driver->runUntil([&] { return presented() == nullptr; }));
  EXPECT_TRUE(hasParams(lastParams(kThirdRegister), {{"openId", "WeiXin_o6_sparse"},
                                                     {"nickname", "听友"},
                                                     {"cover", QString(service->baseUrl() + "/files/images/cover-3.bmp")},
                                                     {"sex", 2},
                                                     {"accessToken", ""},
                                                     {"type", 0}}));
  // Only Weibo registrations carry a refresh token; for WeChat the key is absent, not empty.
  EXPECT_FALSE(lastParams(kThirdRegister).contains("refreshToken"));
}

TEST_F(SocialLoginTest, WeChatRepliesThatCannotLogIn) {
  // An error object (no "openid"): no login, a tip.
  wechat->respondAuth("denied");
  ASSERT_TRUE(driver->runUntil([&] { return driver->findByText("登录失败") != nullptr; }));
  // A cancel, and bodies that are no object, end silently.
  wechat->respondAuthCancelled();
  // An array, text that is not JSON and an empty body: none of them can be read as an object.
  for (const QString& body : {QStringLiteral("[]"), QStringLiteral("<html>"), QStringLiteral("")}) {
    replaceNextBody(kToken, body);
    // The count is taken before each answer, because requests of earlier rounds stay in the
    // record. Waiting until the connection is idle keeps one round's reply from running into the
    // next.
    const auto before = received(kToken).size();
    wechat->respondAuth("code");
    ASSERT_TRUE(driver->runUntil([&] { return received(kToken).size() > before && !login->wxConnection().isInFlight(); }));
  }
  EXPECT_TRUE(spinUntilQuiet());
  driver->settle();
  EXPECT_TRUE(received(kThirdLogin).isEmpty());
  EXPECT_TRUE(notices.isEmpty());
  EXPECT_EQ(loginNav()->topViewController(), login);
}

// The notice reaches every login screen that is loaded, shown or not, so two screens make two
// profile requests and two logins. Once no login screen is left, a WeChat code goes to the binding
// screen instead.
TEST_F(SocialLoginTest, EveryLiveLoginScreenFetchesTheProfileAndACodeWithoutOneGoesToBinding) {
  auto* second = new ZQLoginViewController;
  second->view();  // loads it: it observes the notice from now on
  // Posted directly, without a code exchange, so that both screens start from the same identity.
  NotificationCenter::defaultCenter().post(kNotificationWeiXinGetOpenId, nullptr,
                                           QVariantMap{{"access_token", "t"}, {"openid", "o6_demo_wechat_openid_0001"}});
  ASSERT_TRUE(driver->runUntil([&] { return received(kProfile).size() == 2; }));
  ASSERT_TRUE(driver->runUntil([&] { return gateAnswers.size() == 1; }));
  // Each screen logged in with its profile; both replies land before going on.
  ASSERT_TRUE(driver->runUntil([&] { return received(kThirdLogin).size() == 2; }));
  EXPECT_TRUE(spinUntilQuiet());
  driver->settle();
  // This screen was never presented or pushed, so the test deletes it itself, and only after its
  // reply has landed.
  delete second;
  driver->settle();
  // The rest depends on this: with no login screen known to the delegate, the code has to go
  // elsewhere.
  ASSERT_EQ(delegate->loginVC(), nullptr);

  auto* binding = new ZQSocialBindingVC;
  opener->navigationController()->pushViewController(binding, false);
  driver->settle();
  wechat->respondAuth("for-binding");
  ASSERT_TRUE(driver->runUntil([&] { return !binding->weixinCodes().isEmpty(); }));
  EXPECT_EQ(binding->weixinCodes(), QStringList{"for-binding"});
}

// ---- Weibo ----

TEST_F(SocialLoginTest, WeiboLogin) {
  ASSERT_TRUE(driver->tapText("新浪微博"));
  ASSERT_FALSE(weibo->calls().empty());
  EXPECT_EQ(weibo->calls().back().name, "sendAuthorizeRequest");
  EXPECT_EQ(weibo->calls().back().arguments.value(0).toString(), Config::value("weibo.redirectUri"));
  // The user's own cancel ends without a word, while the other failure code below brings an error.
  // The two answers follow each other on one screen, so the HUD is checked in between.
  weibo->respondAuthorize(WeiboResponse::kUserCancel);
  EXPECT_TRUE(spinUntilQuiet());
  driver->settle();
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  weibo->respondAuthorize(-3);
  ASSERT_TRUE(hudShows("登录失败"));
  EXPECT_EQ(ui::ProgressHud::kind(), ui::ProgressHud::Kind::Error);
  EXPECT_TRUE(notices.isEmpty());

  // Only the user id and the token are filled in, which is enough for a login; the id is sent with
  // the prefix "Sina_".
  WeiboResponse fields;
  fields.userId = "5566";
  fields.accessToken = "wb-token";
  weibo->respondAuthorize(WeiboResponse::kSuccess, fields);
  ASSERT_TRUE(driver->runUntil([&] { return gateAnswers.size() == 1; }));
  EXPECT_EQ(gateAnswers, QList<bool>{true});
  EXPECT_EQ(lastParams(kThirdLogin).value("openId").toString(), "Sina_5566");
  EXPECT_EQ(activeUserId(), 2001);
  EXPECT_EQ(noticeNames(), (QStringList{"LoginUserWillChangeNotice", "UserInfoChangeNotice", "LoginUserChangeNotice",
                                        "kZQNotifyLoginSuccess"}));
}

TEST_F(SocialLoginTest, WeiboWithoutAccountBindsAnExistingOne) {
  // Taken from the app's current clock, not the system's, so that the expiry set below and the
  // seconds left worked out later share one time base.
  const QDateTime now = Clock::current()->now().toUTC();
  WeiboResponse fields;
  fields.userId = "5566";
  fields.accessToken = "wb-token";
  fields.refreshToken = "wb-refresh";
  fields.expirationDate = now.addSecs(3600);
  fields.userInfo = {{"screen_name", "微博友"}};
  failLogins(1);
  weibo->respondAuthorize(WeiboResponse::kSuccess, fields);
  ZQQQBindVC* bind = waitForCompletionScreen();
  ASSERT_NE(bind, nullptr);
  EXPECT_EQ(bind->loginWay(), 2);
  EXPECT_EQ(bind->openID(), "5566");
  ASSERT_TRUE(bind->wbResponse().has_value());
  EXPECT_EQ(bind->wbResponse()->refreshToken, "wb-refresh");
  EXPECT_EQ(bind->userInfo().value("screen_name").toString(), "微博友");

  ui::TableView* form = bind->tableView();
  // Its checks, in order.
  tapButton(mainButton(form, 0));
  // The two missing inputs are reported by the HUD, the password that is too short by an alert. No
  // request may have gone out after any of them.
  EXPECT_EQ(hudState(), "error:请输入用户名或邮箱:none");
  field(form, 0)->setText("demo");
  tapButton(mainButton(form, 0));
  EXPECT_EQ(hudState(), "error:请输入密码:none");
  field(form, 1)->setText("12345");
  tapButton(mainButton(form, 0));
  ASSERT_TRUE(accountAlert());
  EXPECT_EQ(*accountAlert(), std::make_pair(QStringLiteral("提示"), QStringLiteral("密码输入有误，密码需有6位字母或数字组成！")));
  ASSERT_TRUE(driver->tapText("知道了"));
  EXPECT_TRUE(received(kThirdRegister).isEmpty());

  // A refusal leaves the screen; then six characters of punctuation pass.
  field(form, 1)->setText("!@#$%^");
  // The reply body is itself a value in the control request, so its quotes, braces and Chinese
  // text are percent-encoded. The encoded form is plain ASCII, which makes fromLatin1 correct.
  failNext(kThirdRegister, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(R"({"status":3,"msg":"密码错误"})")));
  tapButton(mainButton(form, 0));
  ASSERT_TRUE(driver->runUntil([&] { return driver->findByText("密码错误") != nullptr; }));
  EXPECT_EQ(loginNav()->topViewController(), bind);
  // The refusal must not leave a half-made session behind.
  EXPECT_EQ(activeUserId(), kAnonymousUserId);

  tapButton(mainButton(form, 0));
  ASSERT_TRUE(driver->runUntil([&] { return presented() == nullptr; }));
  // An existing account keeps its own profile, so nickname, cover and sex are sent empty although
  // the Weibo profile has a name. The password is again sent as a digest.
  EXPECT_TRUE(hasParams(lastParams(kThirdRegister), {{"openId", "Sina_5566"},
                                                     {"account", "demo"},
                                                     {"pwd", ZQHTTPParam::passwordDigest("!@#$%^")},
                                                     {"nickname", ""},
                                                     {"cover", ""},
                                                     {"sex", ""},
                                                     {"accessToken", "wb-token"},
                                                     {"type", 1},
                                                     {"refreshToken", "wb-refresh"}}));
  // The whole seconds left, cut: the clock moved on by the taps since the response.
  const qint64 expiresIn = lastParams(kThirdRegister).value("expiresIn").toLongLong();
  // The expiry was set 3600 s ahead, so no more than that can be left. The lower limit allows ten
  // seconds for the taps and waits in between; an exact value would tie the test to their timing.
  EXPECT_LE(expiresIn, 3600);
  EXPECT_GE(expiresIn, 3590);
  EXPECT_EQ(activeUserId(), 2001);
}

// Makes the inherited helper public, so that a plain TEST, which has no fixture class behind it,
// can call it.
struct ParamCheck : ActionTestSupport {
  using ActionTestSupport::hasParams;
};

// The completion screen's parameters for each platform and choice, with profiles whose
// values have the wrong types.
TEST(CompletionParams, ByPlatformAndChoice) {
  // Must come before the clock is read: the time then stands still during the cases, so an expiry
  // 100 s in the past gives exactly -100.
  ScopedVirtualClock clock;
  const QDateTime now = Clock::current()->now().toUTC();
  struct Case {
    qint64 way;
    QVariantMap profile;
    std::optional<QDateTime> expires;  // Weibo only
    bool withRefresh;
    // Lists just the values a case is about; the number of keys is checked separately.
    QVariantMap fresh;  // expected for a new account
  };
  // A value of the wrong type counts as missing: gender as the number 1 and sex as the text "1"
  // both give 2, and the nickname 7 gives an empty one. The number 1.0 is still accepted as 1.
  // Weibo takes no nickname from the profile and sends sex 0. An expiry in the past stays
  // negative, and one that is absent gives 0.
  const QList<Case> cases = {
      {0, {{"nickname", "Q"}, {"gender", "男"}, {"figureurl_qq_2", "c"}}, {}, false,
       {{"openId", "QQ_id"}, {"nickname", "Q"}, {"cover", "c"}, {"sex", 1}, {"accessToken", "tok"}}},
      {0, {{"gender", 1}}, {}, false, {{"nickname", ""}, {"cover", ""}, {"sex", 2}}},
      {0, {}, {}, false, {{"sex", 2}}},
      {1, {{"nickname", "W"}, {"sex", 1}, {"headimgurl", "h"}, {"access_token", "wx"}}, {}, false,
       {{"openId", "WeiXin_id"}, {"nickname", "W"}, {"cover", "h"}, {"sex", 1}, {"accessToken", "wx"}}},
      {1, {{"sex", "1"}, {"nickname", 7}}, {}, false, {{"sex", 2}, {"nickname", ""}, {"accessToken", ""}}},
      {1, {{"sex", 1.0}}, {}, false, {{"sex", 1}}},
      {2, {{"nickname", "x"}}, now.addSecs(-100), true,
       {{"openId", "Sina_id"}, {"nickname", ""}, {"cover", ""}, {"sex", 0}, {"accessToken", "tok"},
        {"refreshToken", "r"}, {"expiresIn", -100}}},
      {2, {}, std::nullopt, false, {{"refreshToken", ""}, {"expiresIn", 0}}},
  };
  for (const Case& c : cases) {
    ZQQQBindVC bind;
    bind.setLoginWay(c.way);
    bind.setOpenID("id");
    // WeChat leaves the token unset, as its login does; for a new account it is read from the
    // profile's "access_token".
    if (c.way != 1) bind.setAccessToken("tok");
    bind.setUserInfo(c.profile);
    if (c.way == 2) {
      WeiboResponse response;
      if (c.withRefresh) response.refreshToken = "r";
      if (c.expires) response.expirationDate = *c.expires;
      bind.setWbResponse(response);
    }
    const QVariantMap fresh = bind.newAccountParams();
    EXPECT_TRUE(ParamCheck::hasParams(fresh, c.fresh)) << c.way;
    EXPECT_EQ(fresh.value("type").toInt(), 0);
    // Eight keys for each platform: openId, account, pwd, nickname, cover, sex, accessToken and
    // type. Weibo adds refreshToken and expiresIn, even when both are without a value.
    EXPECT_EQ(fresh.size(), c.way == 2 ? 10 : 8);
    const QVariantMap binding = bind.bindingParams("acc", "secret");
    EXPECT_EQ(binding.value("pwd").toString(), ZQHTTPParam::passwordDigest("secret"));
    // A missing key would read as an empty string too; the size check at the end of the loop shows
    // that the key is really there.
    EXPECT_EQ(binding.value("sex").toString(), "");
    EXPECT_EQ(binding.value("type").toInt(), 1);
    // When binding, WeChat's token stays empty even if the profile holds one: the case with "wx"
    // sends it for a new account but not here.
    EXPECT_EQ(binding.value("accessToken").toString(), c.way == 1 ? "" : "tok");
    EXPECT_EQ(binding.size(), c.way == 2 ? 10 : 8);
  }
}

// A profile with only a nickname is enough to open the screen.
TEST_F(SocialLoginTest, CompletionScreen) {
  failLogins(1);
  qq->queueUserInfo(0, {{"nickname", "Q友"}});
  qq->respondLogin("qq-token", "qq-open");
  ZQQQBindVC* bind = waitForCompletionScreen();
  ASSERT_NE(bind, nullptr);
  EXPECT_FALSE(driver->savePng(outputDir() + "/login", "completion-375.png").isEmpty());
  // Back returns to the login screen, which still works.
  ASSERT_TRUE(driver->tapAccessibilityLabel("返回按钮"));
  // The pop has to finish before the stack is read.
  driver->settle();
  EXPECT_EQ(loginNav()->topViewController(), login);
  // The login screen needs its bar after the return, so the pop must not leave it hidden.
  EXPECT_FALSE(loginNav()->isNavigationBarHidden());
}

}  // namespace
}  // namespace zq::test
