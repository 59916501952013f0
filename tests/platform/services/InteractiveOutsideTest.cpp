// The interactive mode of the store, the social and pay platforms and the ad networks:
// installed through ServiceSetup, each asks in a "【模拟】…" alert and the button tapped
// decides the answer, which then travels the platform's usual path.
#include <gtest/gtest.h>

#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/outside/FakeAdNetworks.h"
#include "platform/outside/FakeAlipay.h"
#include "platform/outside/FakeQQ.h"
#include "platform/outside/FakeWeChat.h"
#include "platform/outside/FakeWeibo.h"
#include "platform/services/ServiceSetup.h"
#include "platform/store/FakeStore.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/AlertController.h"
#include "support/TestSupport.h"

using namespace zq;

namespace {

// Hands every callback URL back to the platform it belongs to.
struct Router : ApplicationDelegate, WXApiDelegate, QQSessionDelegate, QQApiDelegate, WeiboDelegate {
  // One log for all services, in order of arrival. The store observer and the banner delegate
  // write into it too, so a single comparison at the end checks both content and order.
  std::vector<QString> heard;
  bool openURL(const QUrl& url, const QString&, const QVariantMap&) override {
    // Told apart by host, not scheme, and tested first: a payment result whose scheme matches
    // neither test below would otherwise fall through to WeChat.
    if (url.host() == "safepay") {
      AlipayApi::shared().processPaymentResult(url, [this](const QVariantMap& r) {
        heard.push_back("alipay:" + r.value("resultStatus").toString());
      });
      return true;
    }
    if (url.scheme().startsWith("tencent")) {
      // The same URL is offered to the share handler and then to the login handler, since both
      // kinds of answer use this scheme. The return value is the login handler's.
      QQApi::shared().handleOpenUrl(url, this);
      return QQApi::shared().handleAuthUrl(url);
    }
    if (url.scheme().startsWith("wb")) return WeiboApi::shared().handleOpenUrl(url, this);
    // The fallback: a URL that matched none of the tests above is given to WeChat.
    return WeChatApi::shared().handleOpenUrl(url, this);
  }
  void onResp(const WXResponse& r) override { heard.push_back("wechat:" + QString::number(r.errCode)); }
  void onResp(const QQResponse& r) override { heard.push_back("qqshare:" + r.result); }
  void tencentDidLogin() override { heard.push_back("qq:login"); }
  // Cancelling and failing arrive through one callback, so the flag is turned into two different
  // log entries.
  void tencentDidNotLogin(bool cancelled) override { heard.push_back(cancelled ? "qq:cancel" : "qq:fail"); }
  void tencentDidNotNetWork() override {}
  void getUserInfoResponse(int, const QJsonObject&) override {}
  void didReceiveWeiboResponse(const WeiboResponse& r) override { heard.push_back("weibo:" + QString::number(r.statusCode)); }
};

// Writes into a borrowed log. The pointer has no initial value, so it must be set before the
// observer is registered.
struct Observer : StoreObserver {
  std::vector<QString>* heard;
  void transactionFinished(const StoreTransaction&) override { heard->push_back("store:observer:finished"); }
  void transactionFailed(const StoreTransaction&, const StoreError& e) override {
    heard->push_back("store:observer:failed:" + QString::number(e.code));
  }
};

// Borrows the log like Observer does: set the pointer before the view starts loading.
struct Banner : BannerAdDelegate {
  std::vector<QString>* heard;
  void bannerDidReceive(BannerAdView*) override { heard->push_back("ads:received"); }
  void bannerDidFail(BannerAdView*, int) override { heard->push_back("ads:failed"); }
};

class InteractiveOutside : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"store", "wechat", "qq", "weibo", "alipay", "ads"})
      Config::set(QStringLiteral("services.") + name, "interactive");
    // Reads the values set just above, so it has to come after them.
    ServiceSetup::installFromConfig();
    Application::shared().setDelegate(&router);
  }
  void TearDown() override {
    // Answers whatever a failed test left open, including questions that appear after an earlier
    // one closes. This comes before the delegate and the services are removed, because the answers
    // still travel through them.
    while (auto* alert = ui::AlertController::visibleAlert()) {
      alert->tapAction(0);
      driver.settle();
    }
    // The router is a member of this fixture and is about to be destroyed, so the application must
    // let go of it.
    Application::shared().setDelegate(nullptr);
    UrlOpener::setOpenableSchemes({});
    ServiceRegistry::clear();
    Config::reload();
  }
  // Checks the question on screen, saves it for a person to look at, taps `button`.
  void answer(const QString& title, const QString& png, const QString& button) {
    driver.settle();
    auto* alert = ui::AlertController::visibleAlert();
    // A failed ASSERT here returns from this helper, not from the calling test, which goes on with
    // its next step.
    ASSERT_NE(alert, nullptr) << qPrintable(title);
    EXPECT_EQ(alert->alertTitle(), title);
    // An empty name skips the picture, as the QQ share question does.
    if (!png.isEmpty()) {
      EXPECT_FALSE(driver.savePng(test::outputDir(), png).isEmpty());
    }
    ASSERT_TRUE(driver.tapText(button)) << qPrintable(button);
    driver.settle();
  }
  ui::UiDriver driver;
  Router router;
};

// Played as installed, the outside apps open their schemes, as a phone with them does; plain,
// they are not there.
TEST_F(InteractiveOutside, TheOutsideAppsPlayedAsInstalledOpenTheirSchemes) {
  for (const char* scheme : {"weixin", "mqq", "sinaweibo"}) EXPECT_TRUE(UrlOpener::canOpen(scheme)) << scheme;
  // Clears what SetUp's interactive installation made openable, so the checks below see what the
  // plain installation leaves.
  UrlOpener::setOpenableSchemes({});
  for (const char* name : {"wechat", "qq", "weibo"}) Config::set(QStringLiteral("services.") + name, "standin");
  ServiceSetup::installFromConfig();
  for (const char* scheme : {"weixin", "mqq", "sinaweibo"}) EXPECT_FALSE(UrlOpener::canOpen(scheme)) << scheme;
  EXPECT_FALSE(WeChatApi::shared().isInstalled());
}

TEST_F(InteractiveOutside, EachServiceAsksAndTheTappedButtonDecides) {
  // The requests run one at a time: answer() settles after the tap, so a result is in the log
  // before the next service asks.
  std::vector<QString>& heard = router.heard;

  Observer observer;
  observer.heard = &heard;
  Store::shared().addObserver(&observer);
  // The purchase is reported twice, to this callback and to the observer. Cancelling gives code 2
  // in both, and the callback's entry comes first.
  Store::shared().addPayment("dunecast.vip.30", "2001", [&](const StoreTransaction&, const std::optional<StoreError>& e) {
    heard.push_back(e ? "store:payment:failed:" + QString::number(e->code) : QStringLiteral("store:payment:charged"));
  });
  answer("【模拟】应用内购买", "standin-store", "取消付款");

  WeChatApi::shared().registerApp("wx3c5f9a7e1d2b4068", "墨鲸听书");
  WeChatApi::shared().sendReq(WXPayRequest{});
  answer("【模拟】微信支付", "standin-wechat", "支付成功");

  // The router is passed as the session delegate, so the login answer arrives at
  // tencentDidNotLogin with cancelled set and is logged as "qq:cancel".
  QQApi::shared().setupOAuth("101384726", &router);
  QQApi::shared().authorize({"get_user_info"}, false);
  answer("【模拟】QQ登录", "standin-qq", "取消登录");
  QQApi::shared().sendReq({"t", "d", {}, "http://127.0.0.1/x"}, QQApi::Scene::Friend);
  answer("【模拟】QQ分享", "", "分享成功");

  WeiboApi::shared().registerApp("2837419065");
  WeiboApi::shared().sendMessageRequest({"分享", {}}, std::nullopt);
  answer("【模拟】微博分享", "standin-weibo", "分享失败");

  UrlOpener::setOpenableSchemes({"alipay"});
  // The completion would log "alipay:completion". That entry is not in the expected list, so the
  // result must come back as a callback URL through the router, which logs "alipay:8000".
  AlipayApi::shared().pay("order", "wx3c5f9a7e1d2b4068", [&](const QVariantMap&) { heard.push_back("alipay:completion"); });
  answer("【模拟】支付宝支付", "standin-alipay", "处理中 (8000)");

  Banner banner;
  banner.heard = &heard;
  // Owned by the test and declared after its delegate, so the view is destroyed first and does not
  // outlive the delegate it points to.
  std::unique_ptr<BannerAdView> view(AdNetworks::shared().createBanner("inmobi", "6820953174068215", QRectF(0, 0, 320, 50)));
  view->setAdDelegate(&banner);
  view->load();
  answer("【模拟】横幅广告", "standin-ads", "收到广告");

  // Compares the whole list, so a repeated, surplus or reordered callback fails as surely as a
  // wrong code.
  EXPECT_EQ(heard, (std::vector<QString>{"store:payment:failed:2", "store:observer:failed:2", "wechat:0", "qq:cancel",
                                         "qqshare:0", "weibo:-3", "alipay:8000", "ads:received"}));
  EXPECT_EQ(ui::AlertController::visibleAlert(), nullptr);
  EXPECT_EQ(misuseCount(), 0);  // every text came from the resource file
  // The observer is a local, so the store must drop its pointer before the test returns.
  Store::shared().removeObserver(&observer);
}

}  // namespace
