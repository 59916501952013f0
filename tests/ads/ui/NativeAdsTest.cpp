// Native ads: the may-load rule, reuse of a fresh untouched ad, the ad row and its first
// show and click, the landing page, and the ad list cell's four types.
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <memory>

#include "account/ZQUserManager.h"
#include "ads/ui/ZQAdsEntityCellTableViewCell.h"
#include "ads/ui/ZQNativeAdsManager.h"
#include "models/ZQUser.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/FakeAdNetworks.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "AdTestSupport.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

class NativeAdsTest : public AdNetworkTest {
 protected:
  void SetUp() override {
    AdNetworkTest::SetUp();
    ads().resetForTesting();
    UserDefaults::standard().removeObjectForKey(QStringLiteral("InstallDate"));
    UrlOpener::clearRecord();
    UrlOpener::setOpenableSchemes({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("javascript")});
  }
  void TearDown() override {
    ads().resetForTesting();
    AdNetworkTest::TearDown();
  }
  static ZQNativeAdsManager& ads() { return ZQNativeAdsManager::shareNativeAdsManager(); }
  int loads() const {
    int n = 0;
    for (const auto& call : networks->calls()) n += call.name == QLatin1String("nativeLoad");
    return n;
  }
  int calls(const char* name) const {
    int n = 0;
    for (const auto& call : networks->calls()) n += call.name == QLatin1String(name);
    return n;
  }
  QStringList moments() const {
    QStringList list;
    for (const auto& e : analytics->events())
      if (e.id == QLatin1String("sum_nativeAd")) list << e.attributes.value("sum_nativeAd").toString();
    return list;
  }
  static QByteArray content(const QString& landing) {
    return QJsonDocument(QJsonObject{{"icon", QJsonObject{{"url", "http://127.0.0.1:9/ad.png"}}},
                                     {"title", "夏日听书季"},
                                     {"description", "新用户首月畅听，精选好书每天更新"},
                                     {"landingURL", landing}})
        .toJson();
  }
  // Sets up the placements and waits until the default placement's first load is answered.
  void setUpWithLoadedAd(const QString& landing = QStringLiteral("https://127.0.0.1/landing")) {
    networks->queueNativeContent(content(landing));
    ads().configInmobi();
    ASSERT_TRUE(spinUntil([] { return ads().currentRecord() && ads().currentRecord()->isRequestSucess; }));
  }

  ScopedVirtualClock clock;
};

TEST_F(NativeAdsTest, LoadsOnlyOnWiFiForListenersAfterTheFreePeriod) {
  const struct {
    const char* name;
    int detail;
    bool vip;
    bool loads;
  } cases[] = {{"Wi-Fi", 2, false, true}, {"cellular", 5, false, false}, {"member", 2, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    network->setDetail(c.detail);
    signInWithFeeType(c.vip ? 3 : 0);
    const int before = loads();
    int called = 0;
    ads().registerWillShowNativeAdWithPlacement(ZQNativeAdsManager::defaultPlacement());
    ads().reLoadNativeAdsWithCallBackBlock([&called] { ++called; });
    ASSERT_TRUE(spinUntilQuiet());
    EXPECT_EQ(loads() - before, c.loads ? 1 : 0);
    EXPECT_EQ(called, c.loads ? 1 : 0);  // no record yet: a finished load still runs the callback
  }
  EXPECT_EQ(ads().nativeAdsShowOrderByDataSourceCount(0), -1);
  EXPECT_EQ(ads().nativeAdsShowOrderByDataSourceCount(20), -1);
}

TEST_F(NativeAdsTest, AFreshUntouchedAdIsReusedForAWhileAndAShownOneNever) {
  network->setDetail(2);
  setUpWithLoadedAd();
  EXPECT_EQ(loads(), 1);
  int called = 0;
  clock->advance(2399 * 1000);
  ads().reLoadNativeAdsWithCallBackBlock([&called] { ++called; });
  EXPECT_EQ(called, 1);  // at once, from the kept ad
  EXPECT_EQ(loads(), 1);
  clock->advance(1000);
  networks->queueNativeContent(content("https://127.0.0.1/next"));
  ads().reLoadNativeAdsWithCallBackBlock([&called] { ++called; });
  EXPECT_EQ(loads(), 2);
  ASSERT_TRUE(spinUntil([&called] { return called == 2; }));

  // Shown once: the next reload loads again a second later.
  ui::TableView table;
  table.setFrame(QRectF(0, 0, 375, 600));
  // The cells are the caller's (a data source hands them to its table).
  const std::unique_ptr<ui::TableViewCell> shown(ads().buildNativeAdsCellWithContentView(&table, {0, 0}, 0));
  clock->advance(1000);
  networks->queueNativeContent(content("https://127.0.0.1/third"));
  ads().reLoadNativeAdsWithCallBackBlock([] {});
  EXPECT_EQ(loads(), 3);
  // Content that is not JSON leaves the record without content and runs no callback.
  networks->queueNativeContent("{not json");
  clock->advance(1000);
  int late = 0;
  const std::unique_ptr<ui::TableViewCell> again(ads().buildNativeAdsCellWithContentView(&table, {0, 0}, 0));
  ASSERT_TRUE(spinUntilQuiet());
  ads().reLoadNativeAdsWithCallBackBlock([&late] { ++late; });
  ASSERT_TRUE(spinUntilQuiet());
  EXPECT_EQ(late, 0);
  EXPECT_FALSE(ads().currentRecord()->isRequestSucess);
  EXPECT_EQ(moments().count("request_success"), 4);
  networks->queueNativeFailure("no fill");
  ads().reLoadNativeAdsWithCallBackBlock([] {});
  ASSERT_TRUE(spinUntilQuiet());
  EXPECT_EQ(moments().last(), "request_failure");
}

TEST_F(NativeAdsTest, TheRowReportsItsFirstShowAndClickAndOpensOnlyWebPages) {
  network->setDetail(2);
  setUpWithLoadedAd();
  ui::TableView table;
  table.setFrame(QRectF(0, 0, 375, 600));
  auto* cell = qobject_cast<ZQAdsEntityCellTableViewCell*>(ads().buildNativeAdsCellWithContentView(&table, {0, 3}, 1));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "nativeAdsIdentity");
  EXPECT_EQ(cell->adsTitleL()->text(), "夏日听书季");
  EXPECT_EQ(ads().currentRecord()->bindView, cell->contentView());
  ads().buildNativeAdsCellWithContentView(&table, {0, 3}, 1);
  EXPECT_EQ(moments().count("ad_show"), 1);
  EXPECT_EQ(calls("nativeBind"), 1);

  // Two taps: one click reported, the page opened twice.
  ads().reportAdsClickWithUrl(QString());
  ads().reportAdsClickWithUrl(QString());
  EXPECT_EQ(calls("nativeClick"), 1);
  EXPECT_EQ(moments().count("ad_click"), 1);
  ASSERT_EQ(UrlOpener::openedUrls().size(), 2);
  EXPECT_EQ(UrlOpener::openedUrls().first(), QUrl("https://127.0.0.1/landing"));
  // An explicit address wins; an empty one counts as none; a script address is refused.
  ads().reportAdsClickWithUrl(QStringLiteral("http://127.0.0.1/other"));
  EXPECT_EQ(UrlOpener::openedUrls().last(), QUrl("http://127.0.0.1/other"));
  UrlOpener::clearRecord();
  ads().reportAdsClickWithUrl(QStringLiteral("javascript:alert(1)"));
  EXPECT_TRUE(UrlOpener::openedUrls().isEmpty());
  EXPECT_EQ(moments().count("ad_click"), 1);

  // Unbinding on the default placement reloads; on another it does not.
  const int before = loads();
  ads().unBindAdsShowView(nullptr);
  EXPECT_EQ(calls("nativeUnbind"), 1);
  EXPECT_EQ(loads(), before + 1);
  ads().registerWillShowNativeAdWithPlacement(Config::value("ads.segmentNativePlacement").toLongLong());
  ads().unBindAdsShowView(nullptr);
  EXPECT_EQ(loads(), before + 1);
}

TEST_F(NativeAdsTest, CellTypesStylesAndLine) {
  ui::UiDriver driver;
  const struct {
    quint64 type;
    QSizeF picture;
    double pictureTop;
    double titleFont;
    QColor titleColor;
    int lines;
  } cases[] = {{0, {65, 92}, 10, 17, QColor(31, 31, 31), 3},
               {1, {50, 50}, 10, 17, QColor(31, 31, 31), 1},
               {2, {41, 41}, 5, 14, QColor(37, 191, 160), 1},
               {3, {65, 65}, 10, 17, QColor(31, 31, 31), 2},
               {9, {0, 0}, 10, 17, QColor(31, 31, 31), 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ZQAdsEntityCellTableViewCell cell(ui::TableViewCell::Style::Default, "ad", c.type);
    cell.setFrame(QRectF(0, 0, 375, 112));
    cell.setCellDataSource(QVariantMap{{"icon", QVariantMap{{"url", "http://127.0.0.1:9/none.png"}}},
                                       {"title", "标题"},
                                       {"description", "描述"}});
    cell.layoutIfNeeded();
    EXPECT_EQ(cell.adsIV()->frame(), QRectF(QPointF(10, c.pictureTop), c.picture));
    EXPECT_EQ(cell.adsTitleL()->font(), ui::TextMetrics::shared().font(c.titleFont));
    EXPECT_EQ(cell.adsTitleL()->textColor(), c.titleColor);
    EXPECT_EQ(cell.adsDesL()->numberOfLines(), c.lines);
    EXPECT_EQ(cell.markL()->text(), "广告");
    EXPECT_EQ(cell.markL()->frame(), QRectF(375 - 40, cell.adsTitleL()->frame().y(), 30, 20));
    EXPECT_EQ(cell.bottomLine()->frame().left(), 10);
  }
  // Missing keys: empty texts, the mark stays; not a dictionary: nothing changes.
  ZQAdsEntityCellTableViewCell cell(ui::TableViewCell::Style::Default, "ad", 0);
  cell.setFrame(QRectF(0, 0, 375, 112));
  cell.setCellDataSource(QVariantMap{});
  EXPECT_EQ(cell.adsTitleL()->text(), "");
  EXPECT_EQ(cell.markL()->text(), "广告");
  cell.setCellDataSource(QVariantMap{{"title", "有"}});
  cell.setCellDataSource(QVariant(QStringLiteral("garbage")));
  EXPECT_EQ(cell.adsTitleL()->text(), "有");
  // The whole line, the clear style and back.
  cell.setShowWholeBottomLine(true);
  cell.layoutIfNeeded();
  EXPECT_EQ(cell.bottomLine()->frame().left(), 0);
  EXPECT_EQ(cell.bottomLine()->frame().width(), 375);
  cell.setShowWholeBottomLine(false);
  cell.layoutIfNeeded();
  EXPECT_EQ(cell.bottomLine()->frame().left(), cell.adsDesL()->frame().left());
  cell.setClearStyle(true);
  EXPECT_EQ(cell.contentView()->backgroundColor(), QColor(Qt::transparent));
  EXPECT_EQ(cell.adsDesL()->textColor(), QColor(Qt::white));
  cell.setClearStyle(false);
  EXPECT_EQ(cell.contentView()->backgroundColor(), QColor(Qt::white));
  EXPECT_EQ(cell.adsDesL()->textColor(), QColor(Qt::black));
  EXPECT_EQ(cell.bottomLine()->backgroundColor(), QColor(228, 228, 234));
}

}  // namespace
}  // namespace zq::test
