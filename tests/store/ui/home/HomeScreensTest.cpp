// The recommend page and the listen tab's container against the local service: row
// heights, the entry buttons, taps to the router, page switching, the review prompt and
// the notice strip (its fetch, text, link, marquee and timing).
#include <QJsonArray>
#include <QPointer>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "CategoryTestSupport.h"
#include "app/ZQOnlineParams.h"
#include "app/ui/ZQPushVCManager.h"
#include "app/ui/ZQWebViewController.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQEntity.h"
#include "pay/ui/ZQListenBarVipVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/FirstFrame.h"
#include "platform/ui/Label.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "reader/framework/ui/views/ZQRAlignButton.h"
#include "store/ZQDataManagerStore.h"
#include "ads/ui/ZQSliderADVC.h"
#include "store/ui/ZQAllOnlineViewController.h"
#include "store/ui/home/ZQHomeEnterCell.h"
#include "store/ui/home/ZQListenBarRecommendVC.h"
#include "store/ui/home/ZQListenBarRecommendVM.h"
#include "store/ui/home/ZQSeprateAdsCell.h"
#include "widgets/ui/banners/XLCycleScrollView.h"
#include "widgets/ui/banners/ZQCycleView.h"
#include "widgets/ui/banners/ZQPageControl.h"
#include "support/PicturesArrived.h"
#include "widgets/ui/segments/ZQScrollView.h"

using namespace zq;
using namespace zq::test;

namespace {

const QString kNoticePath = QStringLiteral("/zzharu/notify/GetValidNotify.action");
const QString kBannerPath = QStringLiteral("/zzharu/bookclient/ClientGetTopicByType.action");
const QString kDailyPicksPath = QStringLiteral("/zzharu/bookclient/getRecommend.action");

QJsonObject noticeList(const QJsonArray& entries) { return QJsonObject{{"status", 0}, {"list", entries}}; }
QJsonObject entry(const char* title, const char* content) {
  QJsonObject o;
  if (title) o["notifyTitle"] = QString::fromUtf8(title);
  if (content) o["notifyContent"] = QString::fromUtf8(content);
  return o;
}

TEST(NoticeText, EntriesAfterTheFirstCarryTheirNumberAndMissingPartsAreLeftOut) {
  const struct {
    QJsonValue list;
    QString expected;
  } cases[] = {
      {QJsonArray{entry("A", "a")}, "A:a"},
      {QJsonArray{entry("A", nullptr)}, "A"},
      {QJsonArray{entry(nullptr, "a")}, ":a"},
      {QJsonArray{entry("A", "a"), entry("B", "b"), entry("C", "c")}, "A:a 2.B:b 3.C:c"},
      {QJsonArray{entry(nullptr, nullptr)}, ""},
      {QJsonValue("not a list"), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ZQAllOnlineViewController::noticeText(c.list), c.expected);
}

TEST(NoticeText, TheFirstUnderlinedSpanBecomesTheLink) {
  const struct {
    QString text;
    std::optional<QString> link;
    QString rest;
  } cases[] = {
      {"新书<u>http://a.example/x</u>上线", "http://a.example/x", "新书上线"},
      {"新书</u>http://a.example/x<u>上线", std::nullopt, "新书</u>http://a.example/x<u>上线"},
      {"只有<u>一个标记", std::nullopt, "只有<u>一个标记"},
      {"<u></u>", QString(""), ""},
  };
  for (const auto& c : cases) {
    QString text = c.text;
    EXPECT_EQ(ZQAllOnlineViewController::cutNoticeLink(text), c.link) << c.text.toStdString();
    EXPECT_EQ(text, c.rest);
  }
}

TEST(NoticeText, MarqueeRunsTakeLongerForWideTexts) {
  EXPECT_DOUBLE_EQ(ZQAllOnlineViewController::marqueeDuration(100), 8.8);
  EXPECT_DOUBLE_EQ(ZQAllOnlineViewController::marqueeDuration(150), 8.8);
  EXPECT_DOUBLE_EQ(ZQAllOnlineViewController::marqueeDuration(300), 300 * 0.0275);
}

class HomeScreensTest : public CategoryTest {
 protected:
  void SetUp() override {
    CategoryTest::SetUp();
    ZQOnlineParams::setSource([this](const QString& key) -> std::optional<QString> {
      if (params.contains(key)) return params.value(key);
      return std::nullopt;
    });
    ZQPushVCManager::setRecording(true);
    ZQPushVCManager::clearRecord();
    UrlOpener::clearRecord();
  }
  void TearDown() override {
    ZQPushVCManager::setRecording(false);
    ZQOnlineParams::setSource(nullptr);
    CategoryTest::TearDown();
  }

  struct Fetch {
    int successes = 0;
    int failures = 0;
    QJsonObject object;
  };
  std::shared_ptr<Fetch> fetchNotice() {
    auto f = std::make_shared<Fetch>();
    getSlogenNificationWithSuccess(
        [f](const QJsonObject& o) {
          ++f->successes;
          f->object = o;
        },
        [f](const ZQErrorPtr&) { ++f->failures; });
    EXPECT_TRUE(idle());
    return f;
  }

  ZQListenBarRecommendVC* openRecommend() {
    auto* page = new ZQListenBarRecommendVC;
    showPushed(page);
    EXPECT_TRUE(idle());
    driver->settle();
    return page;
  }

  QMap<QString, QString> params;
};

TEST_F(HomeScreensTest, NoticeFetchChoosesBetweenReplyAndFallBack) {
  const QString fallBack = R"({"status":0,"list":[{"notifyTitle":"备用"}]})";
  const QString emptyList = R"({"status":0,"list":[]})";
  const struct {
    const char* name;
    std::optional<QString> parameter;
    std::optional<QString> reply;  // none: the request fails
    int successes, failures;
    QString title;
  } cases[] = {
      {"reply with entries", fallBack, std::nullopt, 1, 0, "新书上线"},
      {"empty reply, fall-back", fallBack, emptyList, 1, 0, "备用"},
      {"empty reply, no fall-back", std::nullopt, emptyList, 0, 0, ""},
      {"failure, fall-back", fallBack, QString("fail"), 1, 0, "备用"},
      {"failure, fall-back status 1", QString(R"({"status":1,"list":[{"notifyTitle":"x"}]})"), QString("fail"), 0, 1, ""},
      {"failure, malformed fall-back", QString("{not json"), QString("fail"), 0, 1, ""},
  };
  for (const auto& c : cases) {
    params.clear();
    if (c.parameter) params["homePage_roll_notice"] = *c.parameter;
    if (c.reply && *c.reply == "fail") failNext(kNoticePath, "code=1");
    else if (c.reply) answerNext(kNoticePath, *c.reply);
    const auto f = fetchNotice();
    EXPECT_EQ(f->successes, c.successes) << c.name;
    EXPECT_EQ(f->failures, c.failures) << c.name;
    if (c.successes) {
      EXPECT_EQ(f->object["list"].toArray().first().toObject()["notifyTitle"].toString(), c.title) << c.name;
    }
  }
}

TEST_F(HomeScreensTest, RecommendPageRowsAt375) {
  setScreen(375, 667);
  // The page as the home tab shows it, under the tab's bar.
  ZQListenBarRecommendVC* page = openHomeTab()->recommendVC();
  ASSERT_TRUE(page);
  EXPECT_TRUE(idle());
  ui::TableView* table = page->contentTV();
  EXPECT_EQ(page->bannerCycleV()->frame().size(), QSizeF(375, 375 * 174.0 / 375));
  EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(table, {0, 0}), 80);
  EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(table, {0, 1}), 10);
  // Section 2 + 2 is request 4's last section, with the top topic under it.
  EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(table, {4, 3}), 110);
  EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(table, {2, 3}), 10);
  EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(table, {3, 2}), 40);  // attached links
  EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(table, {2, 2}), 0);
  // Two picks: the first shows its line, the second not; the gap under them opens nothing.
  auto* first = qobject_cast<ZQBKCategorySingleColCell*>(driver->cellAt(table, {1, 0}));
  auto* second = qobject_cast<ZQBKCategorySingleColCell*>(driver->cellAt(table, {1, 1}));
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first->bottomLine()->isHidden());
  EXPECT_TRUE(second->bottomLine()->isHidden());
  // The third entry is the business section under its first item's name.
  QStringList titles;
  for (const auto& e : page->entryEntities()) titles << e->et_name;
  EXPECT_EQ(titles, QStringList({"节目", "精品", "山海经讲读", "阅读", "听单"}));
  EXPECT_EQ(page->entryEntities().at(2)->et_type, 14);
  savePicture(*driver, "/home", "recommend_page_375", kCoverPlaceholders + QStringList{"banner_bg_720x333"});
}

// A reply of 10,000 banners, the first and a daily pick named by a megabyte of text: the
// page shows them, its dots are those in view, and frames keep coming.
TEST_F(HomeScreensTest, TenThousandBannersAndAMegabyteTitleShowWhatIsInView) {
  setScreen(375, 667);
  const QString huge = QString(QStringLiteral("夜风掀起纸页")).repeated(60'000);  // over 1 MB of UTF-8
  QJsonArray banners;
  for (int i = 0; i < 10'000; ++i) {
    banners.append(QJsonObject{{"url", QString::number(1000 + i)},
                               {"name", i == 0 ? huge : QStringLiteral("横幅 %1").arg(i)},
                               {"cover", QString()},
                               {"publishType", 7},
                               {"sort", i + 1}});
  }
  replaceNextBody(*service, kBannerPath,
                  QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", banners}}).toJson()));
  const QJsonArray picks{QJsonObject{{"url", "201"}, {"name", huge}, {"reason", huge}, {"type", 1}, {"cover", QString()}}};
  replaceNextBody(*service, kDailyPicksPath,
                  QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", picks}}).toJson()));
  // The page as the home shows it, under the home's bar.
  auto* page = qobject_cast<ZQListenBarRecommendVC*>(openHomePage(QStringLiteral("推荐")));
  ASSERT_TRUE(page);
  ZQCycleView* cycle = page->bannerCycleV();
  ASSERT_EQ(cycle->imagesInfoArray().size(), 10'001);  // and the home page's own ad
  ASSERT_TRUE(cycle->scrollCycleView());
  ui::PageControl* dots = cycle->scrollCycleView()->pageControl();
  ASSERT_TRUE(dots);
  EXPECT_EQ(dots->numberOfPages(), 10'001);
  EXPECT_LE(dots->frame().width(), 375);
  expectShownAsHomePage(QStringLiteral("推荐"), QStringLiteral("home_ten_thousand_banners"));
  EXPECT_FALSE(save(QStringLiteral("home_ten_thousand_banners.png")).isEmpty());
  // Frames go on: the banner turns on its timer and the page scrolls.
  const int first = dots->currentPage();
  driver->advance(10'000);
  driver->settle();
  EXPECT_NE(dots->currentPage(), first);
  page->contentTV()->setContentOffset(QPointF(0, 200));
  driver->settle();
  EXPECT_FALSE(driver->render(nullptr, 1).isNull());
}

TEST_F(HomeScreensTest, TapsGoToTheRouterWithTheirStatisticsKinds) {
  setScreen(375, 667);
  ZQListenBarRecommendVC* page = openRecommend();
  ui::TableView* table = page->contentTV();
  auto* enter = qobject_cast<ZQHomeEnterCell*>(driver->cellAt(table, {0, 0}));
  ASSERT_TRUE(enter);
  ZQPushVCManager::clearRecord();
  ASSERT_TRUE(driver->tap(enter->buttons().at(2)));
  page->didSelectRowAtIndexPath(table, {1, 0});     // a daily pick
  page->didSelectRowAtIndexPath(table, {1, 2});     // the gap under them: nothing
  page->didSelectView(page->bannerCycleV(), 2);      // a plain banner of route type 7
  page->didSelectView(page->bannerCycleV(), 9);      // past the items: nothing
  auto* ads = qobject_cast<ZQSeprateAdsCell*>(driver->cellAt(table, {4, 3}));
  ASSERT_TRUE(ads);
  page->touchAdsEntity(ads, ads->dataSource().first());
  QStringList seen;
  for (const auto& r : ZQPushVCManager::record())
    if (r.kind == ZQPushVCManager::Request::Kind::Dispatch) seen << r.entity->et_name + ":" + QString::number(r.statisticsType);
  EXPECT_EQ(seen, QStringList({"山海经讲读:5", "海风与灯塔:4", "听书节活动:1", "老街故事:3"}));
}

TEST_F(HomeScreensTest, TabSwitchesByTapAndSwipeAndOnlySwipesTellTheRecommendPage) {
  setScreen(375, 667);
  ZQAllOnlineViewController* tab = openHomeTab();
  ASSERT_TRUE(tab->mainContentScrollView());
  ASSERT_TRUE(tab->recommendVC());
  // The four pages, and the slide-in ad panel (the tab stands without a root screen here).
  EXPECT_EQ(tab->childViewControllers().size(), 5);
  EXPECT_TRUE(tab->childViewControllers().contains(static_cast<ui::ViewController*>(tab->sliderAdvVC())));
  // Only the page in view is loaded; another loads when the pager brings it into view.
  QList<ui::ViewController*> pages = tab->childViewControllers();
  pages.removeAll(static_cast<ui::ViewController*>(tab->sliderAdvVC()));
  ASSERT_EQ(pages.size(), 4);
  const auto page = [&](int index) { return pages.at(index); };
  EXPECT_TRUE(page(0)->isViewLoaded());
  for (int index : {1, 2, 3}) EXPECT_FALSE(page(index)->isViewLoaded()) << index;
  ASSERT_TRUE(driver->tapText(QStringLiteral("榜单")));
  driver->settle();
  EXPECT_EQ(tab->segement()->selectedIndex(), 2);
  EXPECT_DOUBLE_EQ(tab->mainContentScrollView()->contentOffset().x(), 2 * 375);
  ASSERT_TRUE(page(2)->isViewLoaded());
  EXPECT_EQ(page(2)->view()->superview(), tab->mainContentScrollView());
  EXPECT_EQ(page(2)->view()->frame(), QRectF(2 * 375, 0, 375, tab->mainContentScrollView()->frame().height() - 20));
  EXPECT_FALSE(page(3)->isViewLoaded());
  EXPECT_EQ(tab->recommendVC()->actualCurShowIndex(), 0);
  // Tapping it again leaves the page where it is.
  ASSERT_TRUE(driver->tapText(QStringLiteral("榜单")));
  EXPECT_DOUBLE_EQ(tab->mainContentScrollView()->contentOffset().x(), 2 * 375);

  tab->mainContentScrollView()->setContentOffset(QPointF(375, 0));
  tab->scrollViewDidEndDecelerating(tab->mainContentScrollView());
  EXPECT_EQ(tab->segement()->selectedIndex(), 1);
  EXPECT_EQ(tab->recommendVC()->actualCurShowIndex(), 1);
  EXPECT_FALSE(tab->recommendVC()->bannerCycleV()->isAutoScrolling());
  tab->mainContentScrollView()->setContentOffset(QPointF(0, 0));
  tab->scrollViewDidEndDecelerating(tab->mainContentScrollView());
  EXPECT_EQ(tab->recommendVC()->actualCurShowIndex(), 0);
  EXPECT_TRUE(tab->recommendVC()->bannerCycleV()->isAutoScrolling());
}

// The VIP page's banner steps while the pager shows its page, and stands still (no timer
// left running) while the pager shows another, whether a tap or a swipe took it there,
// also across the tab's own disappearance and appearance; back on the page it steps again.
TEST_F(HomeScreensTest, TheVipBannerStepsOnlyWhileItsPageIsShown) {
  setScreen(375, 667);
  ZQAllOnlineViewController* tab = openHomeTab();
  ASSERT_TRUE(driver->tapText(QStringLiteral("会员")));
  EXPECT_TRUE(idle());
  driver->settle();
  ZQListenBarVipVC* vip = nullptr;
  for (ui::ViewController* child : tab->childViewControllers())
    if (auto* page = qobject_cast<ZQListenBarVipVC*>(child)) vip = page;
  ASSERT_TRUE(vip && vip->isViewLoaded());
  ZQCycleView* banner = vip->bannerCycleV();
  ASSERT_GE(banner->imagesInfoArray().size(), 2);
  XLCycleScrollView* slides = banner->scrollCycleView();
  int steps = 0;
  QObject counting;
  slides->currentPageObservable().observe(&counting, [&](const int&, const int&) { ++steps; });
  // The banner's steps over `ms` of time, half a second at a time.
  const auto stepsOver = [&](qint64 ms) {
    const int before = steps;
    for (qint64 t = 0; t < ms; t += 500) {
      driver->advance(500);
      driver->settle();
    }
    return steps - before;
  };
  const auto swipeTo = [&](int page) {
    tab->mainContentScrollView()->setContentOffset(QPointF(page * 375, 0));
    tab->scrollViewDidEndDecelerating(tab->mainContentScrollView());
    driver->settle();
  };
  EXPECT_EQ(stepsOver(3000), 1) << "shown: a step every three seconds";

  ASSERT_TRUE(driver->tapText(QStringLiteral("榜单")));
  driver->settle();
  EXPECT_EQ(stepsOver(10000), 0) << "left by a tap";
  EXPECT_FALSE(banner->isAutoScrolling());
  EXPECT_FALSE(slides->timer());
  auto* nav = tab->navigationController();
  nav->pushViewController(new ui::ViewController, false);
  driver->settle();
  nav->popViewController(false);
  driver->settle();
  EXPECT_EQ(stepsOver(10000), 0) << "the tab shown again on another page";
  EXPECT_FALSE(slides->timer());

  ASSERT_TRUE(driver->tapText(QStringLiteral("会员")));
  driver->settle();
  EXPECT_EQ(stepsOver(3000), 1) << "shown again by a tap";

  swipeTo(2);
  EXPECT_EQ(stepsOver(10000), 0) << "left by a swipe";
  EXPECT_FALSE(slides->timer());
  swipeTo(3);
  EXPECT_EQ(stepsOver(3000), 1) << "shown again by a swipe";
}

TEST_F(HomeScreensTest, ATabMadeBeforeTheLaunchsFirstFrameBuildsItsPagesAfterIt) {
  ui::FirstFrame::resetForTesting();
  driver->holdFirstFrame();
  ZQAllOnlineViewController* tab = openHomeTab();
  EXPECT_TRUE(tab->segement());
  EXPECT_FALSE(tab->mainContentScrollView());
  EXPECT_FALSE(tab->recommendVC());
  ui::FirstFrame::markShown();
  driver->settle();
  EXPECT_TRUE(idle());
  ASSERT_TRUE(tab->mainContentScrollView());
  ASSERT_TRUE(tab->recommendVC());
  EXPECT_EQ(tab->recommendVC()->view()->superview(), tab->mainContentScrollView());
}

TEST_F(HomeScreensTest, ANoticeStripShownBeforeThePagesExistGoesWithItsScreen) {
  ui::FirstFrame::resetForTesting();
  driver->holdFirstFrame();
  QPointer<ZQAllOnlineViewController> tab = openHomeTab();
  ASSERT_FALSE(tab->recommendVC());
  QPointer<ui::View> strip = tab->notifyView();
  ASSERT_TRUE(strip);
  EXPECT_FALSE(strip->superview());  // waiting for the recommend page
  // The tab goes before its first frame, with the strip it made.
  ui::ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
  EXPECT_FALSE(tab);
  EXPECT_FALSE(strip);
}

TEST_F(HomeScreensTest, ReviewPromptComesAfterFourDaysWithinThirtyAndNeverAfterAReview) {
  ZQAllOnlineViewController* tab = openHomeTab();
  const auto prompt = [&] {
    tab->checkNeedPopToAppReview();
    driver->settle();
    return driver->findByText(QStringLiteral("去给好评")) != nullptr;
  };
  // Days pass as jumps of the wall time, so the carousel's timers do not run for days.
  const auto jump = [&](qint64 seconds) { clock->setNow(clock->now().addSecs(seconds)); };
  EXPECT_FALSE(prompt());  // the first check only stores the times
  jump(345600);
  EXPECT_FALSE(prompt());  // exactly four days is not enough
  jump(1);
  ASSERT_TRUE(prompt());
  ASSERT_TRUE(driver->tapText(QStringLiteral("去给好评")));
  driver->settle();
  ASSERT_EQ(UrlOpener::openedUrls().size(), 1);
  EXPECT_EQ(UrlOpener::openedUrls().first().toString(), "http://127.0.0.1:18686/pages/appstore?action=write-review");
  jump(345601);
  EXPECT_FALSE(prompt());
}

TEST_F(HomeScreensTest, SlideInPanelsDoNotPileUp) {
  ZQAllOnlineViewController* tab = openHomeTab();
  for (int i = 0; i < 3; ++i) {
    tab->viewDidAppear(false);
    driver->settle();
  }
  int edgePans = 0;
  for (auto* g : tab->view()->gestureRecognizers())
    if (auto* pan = qobject_cast<ui::PanGestureRecognizer*>(g); pan && pan->leftEdgeOnly) ++edgePans;
  EXPECT_EQ(edgePans, 1);
}

TEST_F(HomeScreensTest, NoticeShowsWithItsLinkHidesAfterSixtySecondsAndThenStaysSilentForADay) {
  setScreen(375, 667);
  ZQAllOnlineViewController* tab = openHomeTab();
  ASSERT_TRUE(tab->notifyView());
  EXPECT_EQ(tab->notice()->text(), "新书上线:《青石街旧事》全本免费听");
  EXPECT_EQ(tab->bannerAdLink(), "http://127.0.0.1/landing");
  EXPECT_EQ(tab->notifyView()->superview(), tab->recommendVC()->view());
  const auto marquee = tab->notice()->layer().animationForKey("testAnimation");
  ASSERT_TRUE(marquee);
  EXPECT_EQ(marquee->repeatCount, 999);
  EXPECT_EQ(marquee->timing, ui::LayerAnimation::Timing::Linear);
  // Label, link button, close button.
  ASSERT_EQ(tab->notifyView()->subviews().size(), 3);
  ASSERT_TRUE(driver->tap(tab->notifyView()->subviews().at(1))) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQWebViewController*>(tab->navigationController()->topViewController()));

  clock->advance(60 * 1000);
  driver->settle();
  EXPECT_FALSE(tab->notifyView());
  const QDateTime closed = ZQSettingManager::sharedSettingManager().getNotificationCloseValidtimeForKey("Banner_close_time");
  EXPECT_TRUE(closed.isValid());

  // Another load of the tab a second before the day is over asks nothing; after it, asks.
  const auto asked = received(kNoticePath).size();
  clock->setNow(closed.addSecs(86399));
  ZQAllOnlineViewController* again = openHomeTab();
  EXPECT_EQ(received(kNoticePath).size(), asked);
  EXPECT_FALSE(again->notifyView());
  clock->setNow(closed.addSecs(86400));
  openHomeTab();
  EXPECT_EQ(received(kNoticePath).size(), asked + 1);
}

TEST_F(HomeScreensTest, NoticeRunsItsWholeTextLeftwardsKeepsRowsClearAndItsCloseButtonSilencesItForADay) {
  setScreen(375, 667);
  ZQAllOnlineViewController* tab = openHomeTab();
  ASSERT_TRUE(tab->notifyView());
  ui::Label* notice = tab->notice();
  // The whole text on one line, wider than the strip: nothing cut off with an ellipsis.
  const double width = notice->sizeThatFits(QSizeF()).width();
  EXPECT_GT(width, 270);
  EXPECT_EQ(notice->frame().width(), width);
  // The marquee moves the text from x 150 to 100 − width over one run, and again.
  const double run = ZQAllOnlineViewController::marqueeDuration(width);
  EXPECT_NEAR(notice->presentationFrame().x(), 150, 0.5);
  clock->advance(qint64(run * 500));
  EXPECT_NEAR(notice->presentationFrame().x(), (150 + 100 - width) / 2, 1);
  clock->advance(qint64(run * 500) - 10);
  EXPECT_NEAR(notice->presentationFrame().x(), 100 - width, 1);
  clock->advance(20);
  EXPECT_NEAR(notice->presentationFrame().x(), 150, 1) << "the next run starts over";
  // While the strip lies along the page's bottom edge the rows can scroll out from under it.
  ui::TableView* rows = tab->recommendVC()->contentTV();
  EXPECT_EQ(rows->contentInset().bottom, 36);
  // The 36 × 36 close button at the right end.
  ui::View* close = driver->findByAccessibilityLabel(QStringLiteral("关闭"), tab->notifyView());
  ASSERT_TRUE(close);
  EXPECT_EQ(close->frame(), QRectF(375 - 36, 0, 36, 36));
  // Wherever the text has run, none of it shows under the close button's ×.
  for (double x : {150.0, 0.0, 100 - width}) {
    SCOPED_TRACE(x);
    QRectF f = notice->frame();
    f.moveLeft(x);
    notice->setFrame(f);
    driver->settle();
    // The text's rect on screen, cut by every view above it that clips.
    QRectF shown = notice->convertRectTo(notice->bounds(), nullptr);
    for (ui::View* v = notice->superview(); v; v = v->superview())
      if (v->clipsToBounds()) shown &= v->convertRectTo(v->bounds(), nullptr);
    EXPECT_TRUE(shown.isEmpty() || shown.right() <= close->convertRectTo(close->bounds(), nullptr).left() + 0.01)
        << "text shown up to " << shown.right();
  }
  ASSERT_TRUE(driver->tap(close)) << driver->lastFailure().toStdString();
  EXPECT_FALSE(tab->notifyView());
  EXPECT_EQ(rows->contentInset().bottom, 0);
  const QDateTime closed = ZQSettingManager::sharedSettingManager().getNotificationCloseValidtimeForKey("Banner_close_time");
  ASSERT_TRUE(closed.isValid());
  EXPECT_LE(std::abs(closed.secsTo(clock->now())), 1);
  // The sixty-second hide still comes; it only stores the date again.
  clock->advance(60 * 1000);
  driver->settle();
  EXPECT_FALSE(tab->notifyView());
  EXPECT_EQ(rows->contentInset().bottom, 0);
}

TEST_F(HomeScreensTest, HostileNoticesShowNoScriptLinkAndSurviveLongText) {
  const struct {
    QString content;
    bool linkButton;
  } cases[] = {
      {"点我<u>javascript:alert(1)</u>", false},
      {QString(10000, QChar(u'长')), false},
      {"未闭合<u>http://127.0.0.1/x", false},
  };
  for (const auto& c : cases) {
    QJsonObject reply = noticeList(QJsonArray{QJsonObject{{"notifyTitle", "T"}, {"notifyContent", c.content}}});
    // Closed just now: the tab's own load asks for no notice; this one is handed in.
    ZQSettingManager::sharedSettingManager().setNotificationBannerCloseValidTime(clock->now(), "Banner_close_time");
    auto* tab = new ZQAllOnlineViewController;
    showPushed(tab);
    driver->settle();
    tab->handleNoticeObject(reply);
    driver->settle();
    ASSERT_TRUE(tab->notifyView());
    EXPECT_EQ(tab->bannerAdLink().isEmpty(), !c.linkButton);
    EXPECT_EQ(tab->notifyView()->subviews().size(), c.linkButton ? 3 : 2);
  }
}

}  // namespace
