// The ad-network stand-in: banners answer loads by default mode or by the callbacks a
// test fires, every load is counted, and native ads load scripted content or failures.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "platform/foundation/Clock.h"
#include "platform/outside/FakeAdNetworks.h"
#include "platform/testing/UiDriver.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace {

// Turns each callback into a text, so that one vector comparison checks both which callbacks came
// and in what order. The failure reason is part of the text: reason 2 reads "failed:2".
struct BannerLog : BannerAdDelegate {
  std::vector<QString> events;
  void bannerWillDisplay(BannerAdView*) override { events.push_back("willDisplay"); }
  void bannerDidReceive(BannerAdView*) override { events.push_back("received"); }
  void bannerDidFail(BannerAdView*, int reason) override { events.push_back("failed:" + QString::number(reason)); }
  void bannerDidClick(BannerAdView*) override { events.push_back("clicked"); }
  void bannerWillPresentScreen(BannerAdView*) override { events.push_back("willPresent"); }
  void bannerDidDismissScreen(BannerAdView*) override { events.push_back("didDismiss"); }
  void bannerWillLeaveApplication(BannerAdView*) override { events.push_back("willLeave"); }
};

// The content is copied into the event during the callback, because the same ad is loaded again
// and content() then gives the newer answer.
struct NativeLog : NativeAdDelegate {
  std::vector<QString> events;
  void nativeAdDidFinishLoading(NativeAd* ad) override { events.push_back("loaded:" + QString::fromUtf8(ad->content())); }
  void nativeAdDidFail(NativeAd*, const QString& error) override { events.push_back("failed:" + error); }
};

// Both banners write to one log, so the expected sizes run on from step to step: 2 events from the
// first banner, then 5 after three failures of the second.
TEST(FakeAdNetworks, BannersDeliverOrFailAfterTheDelayAndCountTheirLoads) {
  test::ScopedVirtualClock clock;
  FakeAdNetworks ads;
  BannerLog log;
  std::unique_ptr<BannerAdView> baidu(ads.createBanner("baidu", "5938264", QRectF(0, 600, 375, 80)));
  std::unique_ptr<BannerAdView> inmobi(ads.createBanner("inmobi", "6820953174068215", QRectF(27.5, 0, 320, 50)));
  EXPECT_EQ(baidu->frame(), QRectF(0, 600, 375, 50));  // a banner is always 50 pt high
  EXPECT_TRUE(baidu->isHidden());
  baidu->setAdDelegate(&log);
  inmobi->setAdDelegate(&log);

  baidu->load();
  // The default delay is pinned from both sides: nothing at 299 ms, the answer at 300. Draining
  // the queue first gives an early answer the chance to show up.
  clock->advance(299);
  test::drainMainQueue();
  EXPECT_TRUE(log.events.empty());
  clock->advance(1);
  ASSERT_TRUE(spinUntil([&] { return log.events.size() == 2; }));
  EXPECT_EQ(log.events, (std::vector<QString>{"willDisplay", "received"}));
  EXPECT_FALSE(baidu->isHidden());

  // The mode holds the kind, the delay in ms and the failure reason. It applies to loads made
  // after it is set.
  ads.setBannerMode({FakeAdNetworks::BannerMode::Kind::Fail, 50, 2});
  for (int i = 0; i < 3; ++i) inmobi->load();
  clock->advance(50);
  // Every load gets its own answer, and a failure is one event with no "willDisplay" before it: 2
  // + 3 = 5.
  ASSERT_TRUE(spinUntil([&] { return log.events.size() == 5; }));
  EXPECT_EQ(log.events.back(), "failed:2");
  EXPECT_EQ(ads.loadCount("baidu"), 1);
  EXPECT_EQ(ads.loadCount("inmobi"), 3);

  // A banner gone before its answer is not called back.
  ads.setBannerMode({FakeAdNetworks::BannerMode::Kind::Deliver, 10, 0});
  // The load counts as soon as it is asked for, so the total goes from 3 to 4 although its answer
  // reaches nobody.
  inmobi->load();
  inmobi.reset();
  clock->advance(10);
  test::drainMainQueue();
  EXPECT_EQ(log.events.size(), 5u);
  EXPECT_EQ(ads.loadCount("inmobi"), 4);
}

TEST(FakeAdNetworks, ATestFiresEveryBannerCallbackItself) {
  FakeAdNetworks ads;
  ads.setBannerMode({FakeAdNetworks::BannerMode::Kind::Manual, 0, 0});
  BannerLog log;
  std::unique_ptr<BannerAdView> view(ads.createBanner("inmobi", "6820953174068215", QRectF(0, 0, 320, 50)));
  view->setAdDelegate(&log);
  view->load();
  test::drainMainQueue();
  EXPECT_TRUE(log.events.empty());
  auto* banner = ads.banners().at(0);
  banner->fireWillDisplay();
  banner->fireReceived();
  banner->fireClicked();
  banner->fireWillPresentScreen();
  banner->fireDidDismissScreen();
  banner->fireWillLeaveApplication();
  banner->fireFailed(1);
  EXPECT_EQ(log.events, (std::vector<QString>{"willDisplay", "received", "clicked", "willPresent", "didDismiss",
                                              "willLeave", "failed:1"}));
  // Without a delegate a fired callback is dropped, so the log stays at its 7 entries.
  view->setAdDelegate(nullptr);
  banner->fireClicked();
  EXPECT_EQ(log.events.size(), 7u);
}

TEST(FakeAdNetworks, TheBannerStripRendersAsAPlainPlaceholder) {
  ui::UiDriver driver;
  FakeAdNetworks ads;
  ads.setBannerMode({FakeAdNetworks::BannerMode::Kind::Deliver, 0, 0});
  // The bottom of a list screen: a white area with the banner along its lower edge.
  ui::View screen(QRectF(0, 0, 375, 120));
  screen.setBackgroundColor(Qt::white);
  BannerAdView* banner = ads.createBanner("baidu", "5938264", QRectF(0, 70, 375, 50));
  screen.addSubview(banner);
  banner->load();
  driver.advance(1);  // the driver's clock runs the network's answer
  driver.settle();
  // Stops the test here if the answer has not shown the banner, since the picture and the text
  // search below are about a visible one.
  ASSERT_FALSE(banner->isHidden());
  EXPECT_FALSE(driver.savePng(test::outputDir(), "ad-banner-strip", &screen).isEmpty());
  EXPECT_NE(driver.findByText("广告 · 示例横幅", &screen), nullptr);
  // The network's key is the app's business, not the reader's.
  EXPECT_TRUE(driver.findAllByText(QRegularExpression("baidu"), &screen).isEmpty());
}

TEST(FakeAdNetworks, NativeAdsLoadScriptedContentOrFailures) {
  FakeAdNetworks ads;
  ads.initNative("4c1d7e08a2f6b39d5e0c8a71f4b26e93", 2);
  EXPECT_FALSE(ads.calls().at(0).arguments.at(0).toString().contains("4c1d"));  // never kept in the clear
  NativeLog log;
  auto ad = ads.createNative(7316284953027, &log);
  // Scripted outcomes are used up in the order they were queued, one for each load: the content,
  // then the failure.
  ads.queueNativeContent(R"({"title":"T","landingURL":"http://127.0.0.1/l"})");
  ads.queueNativeFailure("no fill");
  ad->load();
  ad->load();
  ad->load();  // nothing queued: the demo ad
  ASSERT_TRUE(spinUntil([&] { return log.events.size() == 3; }));
  EXPECT_EQ(log.events[0], R"(loaded:{"title":"T","landingURL":"http://127.0.0.1/l"})");
  EXPECT_EQ(log.events[1], "failed:no fill");
  // content() now belongs to the third load. Its fields are only checked for being filled, so the
  // wording of the demo ad may change.
  const QJsonObject demo = QJsonDocument::fromJson(ad->content()).object();
  for (const char* key : {"title", "description", "landingURL"}) EXPECT_FALSE(demo.value(key).toString().isEmpty()) << key;
  EXPECT_FALSE(demo.value("icon").toObject().value("url").toString().isEmpty());

  // A null view is enough here, as only the record of the calls is checked.
  ad->bind(nullptr);
  ad->reportClick({{"x", 1}});
  ad->unbind();
  QStringList names;
  for (const auto& call : ads.calls()) names << call.name;
  // Queuing content or a failure leaves no entry; only calls the app itself would make are
  // recorded.
  EXPECT_EQ(names, (QStringList{"initNative", "createNative", "nativeLoad", "nativeLoad", "nativeLoad", "nativeBind",
                                "nativeClick", "nativeUnbind"}));

  // An ad dropped while loading tells nobody.
  ad->load();
  // The ad has to go before the queue is drained, while its answer is still on the way; the log
  // then stays at 3.
  ad.reset();
  test::drainMainQueue();
  EXPECT_EQ(log.events.size(), 3u);
}

}  // namespace
