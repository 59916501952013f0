// The outside platforms end to end: each answer leaves the stand-in as the callback URL
// the real platform sends, enters through Application::openUrl, is sorted by a router
// that tests the URL as the app does (Alipay's "safepay" first, then QQ, WeChat, Weibo),
// and comes back to the platform's own handler and its delegate.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/outside/FakeAlipay.h"
#include "platform/outside/FakeQQ.h"
#include "platform/outside/FakeWeChat.h"
#include "platform/outside/FakeWeibo.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace {

// The WeChat id is a URL scheme as it stands, while QQ puts "tencent" and Weibo "wb" in front.
// QUrl lowercases schemes and the router's prefix tests are case-sensitive, so the ids must be
// lower case.
const QString kWeChatId = "wx3c5f9a7e1d2b4068";
const QString kQQId = "101384726";
const QString kWeiboKey = "2837419065";

class Router : public ApplicationDelegate, public WXApiDelegate, public QQApiDelegate,
               public QQSessionDelegate, public WeiboDelegate {
 public:
  FakeWeChat wechat;
  FakeQQ qq;
  FakeWeibo weibo;
  FakeAlipay alipay;
  std::vector<QString> routed;  // which handler took each URL
  std::vector<WXResponse> wx;
  std::vector<QQResponse> qqShares;
  std::vector<QString> qqSession;
  std::vector<WeiboResponse> wb;
  std::vector<QVariantMap> alipayResults;

  bool openURL(const QUrl& url, const QString&, const QVariantMap&) override {
    // The decoded text serves only the prefix tests. Handlers get the untouched URL, where an
    // encoded "&" inside a value can still be told from a separator.
    const QString text = QUrl::fromPercentEncoding(url.toEncoded());
    // Tested by host because the scheme does not tell: Alipay returns under the WeChat app id,
    // which the WeChat test further down would also match.
    if (url.host() == "safepay") {
      routed.push_back("alipay");
      alipay.processPaymentResult(url, [this](const QVariantMap& r) { alipayResults.push_back(r); });
      return true;
    }
    if (text.startsWith("tencent" + kQQId)) {
      routed.push_back("qq");
      // Both handlers see every QQ URL. A share answer reaches onResp and a login answer the
      // session callbacks, and the value returned is that of the login handler alone.
      qq.handleOpenUrl(url, this);
      return qq.handleAuthUrl(url);
    }
    if (text.startsWith(kWeChatId)) {
      routed.push_back("wechat");
      return wechat.handleOpenUrl(url, this);
    }
    // The prefix includes "://response", so another URL under the Weibo scheme falls through to
    // "none".
    if (text.startsWith("wb" + kWeiboKey + "://response")) {
      routed.push_back("weibo");
      return weibo.handleOpenUrl(url, this);
    }
    // Recorded as well, so that a URL nobody took shows up when a test compares the whole list.
    routed.push_back("none");
    return false;
  }
  void onResp(const WXResponse& r) override { wx.push_back(r); }
  void onResp(const QQResponse& r) override { qqShares.push_back(r); }
  void tencentDidLogin() override { qqSession.push_back("login:" + qq.accessToken() + ":" + qq.openId()); }
  void tencentDidNotLogin(bool cancelled) override { qqSession.push_back(cancelled ? "cancelled" : "failed"); }
  void tencentDidNotNetWork() override { qqSession.push_back("nonetwork"); }
  // A reply without a nickname leaves the last part empty, as in "userinfo:100030:".
  void getUserInfoResponse(int code, const QJsonObject& json) override {
    qqSession.push_back("userinfo:" + QString::number(code) + ":" + json.value("nickname").toString());
  }
  void didReceiveWeiboResponse(const WeiboResponse& r) override { wb.push_back(r); }
};

class OutsidePlatforms : public ::testing::Test {
 protected:
  // The delegate must be in place before any answer is sent, as answers enter through the
  // application. Each platform that needs its id gets it here, before a test sends a request.
  void SetUp() override {
    Application::shared().setDelegate(&router);
    ASSERT_TRUE(router.wechat.registerApp(kWeChatId, "墨鲸听书"));
    router.qq.setupOAuth(kQQId, &router);
    ASSERT_TRUE(router.weibo.registerApp(kWeiboKey));
  }
  // The order matters. Answers still queued are delivered while the router is the delegate, and
  // only then is it detached, before the fixture destroys it. The opener's schemes and record are
  // static and would otherwise carry over into the next test.
  void TearDown() override {
    test::drainMainQueue();
    Application::shared().setDelegate(nullptr);
    UrlOpener::setOpenableSchemes({});
    UrlOpener::clearRecord();
  }
  Router router;
};

TEST_F(OutsidePlatforms, WeChatAuthPayAndShareComeBackThroughTheAppScheme) {
  ASSERT_TRUE(router.wechat.sendReq(WXAuthRequest{"snsapi_userinfo", "login-7"}));
  router.wechat.respondAuth("c0de");
  router.wechat.sendReq(WXAuthRequest{"snsapi_userinfo", "login-8"});
  router.wechat.respondAuthCancelled();
  // One request may be answered several times, so the payment outcomes 0, cancelled and -1 need no
  // new request each.
  router.wechat.sendReq(WXPayRequest{kWeChatId, "1900000109", "wx20161217", "Sign=WXPay", "n0nce", 1481961600, "S1G"});
  router.wechat.respondPay(0);
  router.wechat.respondPay(WXResponse::kUserCancel);
  router.wechat.respondPay(-1);
  router.wechat.sendReq(WXMessageRequest{"第一章", "描述", QByteArray(10, 'x'), "http://127.0.0.1/p", 1});
  router.wechat.respondShare(0);
  router.wechat.respondShare(WXResponse::kUserCancel);
  // Two login answers, three payments and two shares make 7, delivered in the order they were
  // sent.
  ASSERT_TRUE(spinUntil([&] { return router.wx.size() == 7; }));

  EXPECT_EQ(router.routed, std::vector<QString>(7, "wechat"));
  const auto& r = router.wx;
  EXPECT_EQ(r[0].kind, WXResponse::Kind::Auth);
  EXPECT_EQ(r[0].code, "c0de");
  EXPECT_EQ(r[0].state, "login-7");
  EXPECT_EQ(r[0].errCode, 0);
  EXPECT_EQ(r[1].errCode, WXResponse::kUserCancel);
  EXPECT_TRUE(r[1].code.isEmpty());
  for (int i : {2, 3, 4}) EXPECT_EQ(r[i].kind, WXResponse::Kind::Pay);
  EXPECT_EQ(r[2].errCode, 0);
  // Written as a number where the answer used kUserCancel, which pins the constant's value to -2.
  EXPECT_EQ(r[3].errCode, -2);
  EXPECT_EQ(r[4].errCode, -1);
  EXPECT_EQ(r[5].kind, WXResponse::Kind::Message);
  EXPECT_EQ(r[6].errCode, -2);
  // Requests are kept in sending order: two logins, the payment, the message. std::get throws if
  // another kind stands at that index.
  ASSERT_EQ(router.wechat.requests().size(), 4u);
  EXPECT_EQ(std::get<WXPayRequest>(router.wechat.requests()[2]).timeStamp, 1481961600u);
  EXPECT_EQ(std::get<WXMessageRequest>(router.wechat.requests()[3]).scene, WXMessageRequest::Timeline);

  // Not installed: nothing is sent, but the attempt is on record.
  router.wechat.setInstalled(false);
  EXPECT_FALSE(router.wechat.sendReq(WXAuthRequest{}));
  EXPECT_EQ(router.wechat.requests().size(), 5u);
  // A URL of another app id, or a made-up one of ours, is not a WeChat response.
  EXPECT_FALSE(router.wechat.handleOpenUrl(QUrl("wx0000000000000000://pay/?ret=0"), &router));
  // The scheme is right but the result is no number. Converting "x" carelessly would give 0, the
  // code of a successful payment, so the URL has to be refused.
  EXPECT_FALSE(router.wechat.handleOpenUrl(QUrl(kWeChatId + "://pay/?ret=x"), &router));
  EXPECT_EQ(router.wx.size(), 7u);
}

TEST_F(OutsidePlatforms, WeChatReturnWithoutResultIsOnlyTheForegroundPassage) {
  std::vector<QString> seen;
  auto token = NotificationCenter::defaultCenter().addObserver(kApplicationWillEnterForegroundNotification, nullptr,
                                                               [&](const Notification&) { seen.push_back("foreground"); });
  // The app starts out active, the state it must be back in at the end.
  Application::shared().becomeActive();
  router.wechat.sendReq(WXPayRequest{});
  router.wechat.returnWithoutResult();
  test::drainMainQueue();
  NotificationCenter::defaultCenter().removeObserver(token);
  // Exactly one entry: the return passes through the foreground once, and since no URL comes with
  // it the router has nothing to sort.
  EXPECT_EQ(seen, std::vector<QString>{"foreground"});
  EXPECT_TRUE(router.routed.empty());
  EXPECT_EQ(Application::shared().state(), Application::State::Active);
}

TEST_F(OutsidePlatforms, QQLoginUserInfoAndShareOutcomes) {
  ASSERT_TRUE(router.qq.authorize({"get_info", "get_user_info", "get_simple_userinfo"}, false));
  router.qq.respondLogin("tok-1", "open-1");
  ASSERT_TRUE(spinUntil([&] { return router.qqSession.size() == 1; }));
  EXPECT_EQ(router.qqSession[0], "login:tok-1:open-1");
  EXPECT_GT(router.qq.expirationDate(), QDateTime::currentDateTimeUtc());

  // Queued answers are used up one per request. The return value says only that the request went
  // out, so it is true even for the reply with code 100030.
  router.qq.queueUserInfo(100030, QJsonObject{{"ret", 100030}, {"msg", "no permission"}});
  EXPECT_TRUE(router.qq.getUserInfo());
  EXPECT_TRUE(router.qq.getUserInfo());  // then the demo profile
  // A request that could not be sent gets no callback either, so the session log stops at 1 login
  // + 2 replies = 3.
  router.qq.failNextUserInfoSend();
  EXPECT_FALSE(router.qq.getUserInfo());
  ASSERT_TRUE(spinUntil([&] { return router.qqSession.size() == 3; }));
  EXPECT_EQ(router.qqSession[1], "userinfo:100030:");
  // "userinfo:0:" has 11 characters, so anything longer contains a nickname, whatever the demo
  // profile calls itself.
  EXPECT_TRUE(router.qqSession[2].startsWith("userinfo:0:") && router.qqSession[2].size() > 11);

  router.qq.respondLogin("", "open-2");  // reported as a login; the app judges the empty token
  router.qq.respondLoginCancelled();
  router.qq.respondLoginFailed();
  router.qq.respondNoNetwork();
  ASSERT_TRUE(spinUntil([&] { return router.qqSession.size() == 7; }));
  // The first three entries were checked above; the four new ones start at index 3.
  EXPECT_EQ(std::vector<QString>(router.qqSession.begin() + 3, router.qqSession.end()),
            (std::vector<QString>{"login::open-2", "cancelled", "failed", "nonetwork"}));

  EXPECT_EQ(router.qq.sendReq({"标题", "描述", {}, "http://127.0.0.1/x"}, QQApi::Scene::QZone), QQApi::kSent);
  router.qq.respondShareSucceeded();
  // The "&" would split a URL query if it were not encoded, so this text checks the round trip.
  router.qq.respondShareFailed("用户取消&分享");
  ASSERT_TRUE(spinUntil([&] { return router.qqShares.size() == 2; }));
  EXPECT_EQ(router.qqShares[0].result, "0");
  EXPECT_EQ(router.qqShares[1].errorDescription, "用户取消&分享");
  EXPECT_EQ(router.qqSession.size(), 7u);  // share answers are not login results
  // Five login answers and two share answers make 7 URLs. The user info replies do not travel as
  // URLs.
  EXPECT_EQ(router.routed, std::vector<QString>(7, "qq"));
  router.qq.setInstalled(false);
  EXPECT_EQ(router.qq.sendReq({}, QQApi::Scene::Friend), QQApi::kNotInstalled);
}

TEST_F(OutsidePlatforms, WeiboStatusesAndFieldsArriveThroughTheResponseUrl) {
  ASSERT_TRUE(router.weibo.sendAuthorizeRequest({"http://127.0.0.1/callback", "all"}));
  WeiboResponse fields;
  fields.userId = "5000000001";
  fields.accessToken = "wb-token";
  fields.refreshToken = "wb-refresh";
  fields.expirationDate = QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC);
  // The avatar contains the characters that separate query pairs, to show that the nested map
  // survives the URL whole.
  fields.userInfo = {{"screen_name", "听书人"}, {"followers_count", 12}, {"avatar", "a&b=c"}};
  router.weibo.respondAuthorize(0, fields);
  router.weibo.respondAuthorize(WeiboResponse::kUserCancel);
  // A share can carry an authorization request along; its answers still arrive as Message, not
  // Authorize.
  router.weibo.sendMessageRequest({"分享一本书", QByteArray(20, 'i')}, WeiboAuthorizeRequest{"http://127.0.0.1/cb", "all"});
  router.weibo.respondMessage(0);
  router.weibo.respondMessage(WeiboResponse::kUserCancel);
  router.weibo.respondMessage(-3);
  // Two authorization answers and three message answers.
  ASSERT_TRUE(spinUntil([&] { return router.wb.size() == 5; }));
  EXPECT_EQ(router.routed, std::vector<QString>(5, "weibo"));
  const auto& r = router.wb;
  EXPECT_EQ(r[0].kind, WeiboResponse::Kind::Authorize);
  EXPECT_EQ(r[0].userId, "5000000001");
  EXPECT_EQ(r[0].refreshToken, "wb-refresh");
  EXPECT_EQ(r[0].expirationDate, fields.expirationDate);
  EXPECT_EQ(r[0].userInfo.value("avatar"), "a&b=c");
  EXPECT_EQ(r[1].statusCode, -1);
  EXPECT_EQ(r[2].kind, WeiboResponse::Kind::Message);
  EXPECT_EQ(r[3].statusCode, -1);
  // A status other than success or cancel arrives unchanged.
  EXPECT_EQ(r[4].statusCode, -3);
  EXPECT_EQ(router.weibo.sentMessages().at(0).imageData.size(), 20);
  // A damaged response URL is refused, not half read.
  EXPECT_FALSE(router.weibo.handleOpenUrl(QUrl("wb" + kWeiboKey + "://response?data=%%%"), &router));
}

TEST_F(OutsidePlatforms, AlipayAnswersThroughSafepayWhenInstalledElseThroughTheCompletion) {
  std::vector<QVariantMap> completions;
  const auto completion = [&](const QVariantMap& r) { completions.push_back(r); };

  // This setting chooses the way back. While the scheme can be opened, the order leaves as an
  // "alipay" URL and the result enters through openURL; otherwise the result goes to the
  // completion.
  UrlOpener::setOpenableSchemes({"alipay"});
  router.alipay.pay("partner=\"2088\"&out_trade_no=\"T1\"&sign=\"x\"", kWeChatId, completion);
  ASSERT_EQ(UrlOpener::openedUrls().size(), 1);
  EXPECT_EQ(UrlOpener::openedUrls()[0].scheme(), "alipay");
  // True means that a payment was waiting for this answer. Each answer settles one payment, so
  // every pay() is followed by its own respond().
  ASSERT_TRUE(router.alipay.respond(9000));
  router.alipay.pay("order-2", kWeChatId, completion);
  // The status may come as a text or as a number, and the app has to cope with both.
  ASSERT_TRUE(router.alipay.respond(6001, /*asText=*/false));
  ASSERT_TRUE(spinUntil([&] { return router.alipayResults.size() == 2; }));
  // The return's scheme is the WeChat app id: the router must give it to Alipay.
  EXPECT_EQ(router.routed, (std::vector<QString>{"alipay", "alipay"}));
  EXPECT_TRUE(router.wx.empty());
  EXPECT_EQ(router.alipayResults[0].value("resultStatus"), QVariant("9000"));
  EXPECT_EQ(router.alipayResults[1].value("resultStatus").toInt(), 6001);
  EXPECT_NE(router.alipayResults[1].value("resultStatus").typeId(), QMetaType::QString);  // a number, not text
  // The completion was passed to both payments, yet a result that returns by URL does not call it
  // as well.
  EXPECT_TRUE(completions.empty());

  // With no scheme to open, Alipay counts as not installed from here on.
  UrlOpener::setOpenableSchemes({});
  for (int status : {8000, 6004, 4000}) {
    router.alipay.pay("order-" + QString::number(status), kWeChatId, completion);
    ASSERT_TRUE(router.alipay.respond(status));
  }
  ASSERT_TRUE(spinUntil([&] { return completions.size() == 3; }));
  EXPECT_EQ(completions[0].value("resultStatus"), "8000");
  EXPECT_EQ(completions[2].value("resultStatus"), "4000");
  // Still the two from before: the last three results did not pass through the router.
  EXPECT_EQ(router.routed.size(), 2u);
  EXPECT_FALSE(router.alipay.respond(9000));  // nothing pending
  // Five payments and the two results handed over by the router.
  ASSERT_EQ(router.alipay.calls().size(), 7u);
  // The order string is kept exactly as given, quotes included.
  EXPECT_EQ(router.alipay.calls()[0].arguments.at(0), "partner=\"2088\"&out_trade_no=\"T1\"&sign=\"x\"");
}

}  // namespace
