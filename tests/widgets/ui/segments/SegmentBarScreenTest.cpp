// The paging screen: opening at the first and at a later page, title taps, swipes and
// picker choices, with the appear and disappear calls each one makes (the screen's
// selection runs the bar's, which calls back into the screen inside that call); loads of
// the page set; native ads; the pages' edge hit test; the tracking records.
#include "SegmentBarTestSupport.h"
#include "UiTestFixture.h"
#include "ads/ui/ZQNativeAdsManager.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/FakeAdNetworks.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/ZQSegmentBarVC.h"
#include "screen/ui/ZQSegmentItemSelectView.h"
#include "support/TestSupport.h"
#include "tracking/TrackTestSupport.h"
#include "widgets/ui/segments/ZQCollectionView.h"
#include "widgets/ui/segments/ZQSegmentSelectButton.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq::ui::test {
namespace {

using zq::test::SegmentLog;
using zq::test::TestPageSet;

// Runs the whole paging screen inside a navigation controller and follows a selection through its
// parts: the screen, the title bar, the picker, the page set and the paging collection view. Pages
// write their calls into a shared log, and the order of its entries is often the thing under test,
// so tests clear it after opening when only a later step counts. open() keeps the page set, screen
// and controller for the helpers, so they describe the screen opened last. A fake network decides
// what a failed load shows. Positions assume the 375 × 667 phone.
class SegmentBarScreenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    network = std::make_shared<FakeNetworkInfo>();
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    NetworkInfo::install(network);
    // The ads manager is shared by the whole process, so calls recorded by an earlier test would
    // otherwise turn up in this one's list.
    ZQNativeAdsManager::shareNativeAdsManager().clearRecordedCalls();
  }
  void TearDown() override {
    ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    UiTest::TearDown();
    NetworkInfo::install(nullptr);
  }
  TestPageSet* pageSet(const QStringList& titles, qint64 selectIndex = 0) {
    auto* set = new TestPageSet(log);
    set->addPages(titles);
    // The index is set once the pages exist, so it names a page already in the set.
    set->setSelectIndex(selectIndex);
    return set;
  }
  ZQSegmentBarVC* open(TestPageSet* set) {
    pages = set;
    screen = new ZQSegmentBarVC(set);
    nav = new NavigationController(screen);
    ViewController::setRootViewController(window.get(), nav);
    driver->settle();
    return screen;
  }
  QStringList events() const { return log->events; }
  // Only the appear and disappear calls.
  QStringList calls() const {
    QStringList out;
    for (const QString& e : log->events)
      if (e.startsWith("appear:") || e.startsWith("disappear:")) out << e;
    return out;
  }
  ZQCollectionView* pagesView() const { return screen->collectionView(); }
  // The division is cut down to a whole page: 750 gives 2, but 700 in the middle of a slide gives
  // 1. Settle the driver first to learn where the pages came to rest.
  qint64 shownPage() const { return qint64(pagesView()->contentOffset().x() / 375); }
  static QStringList titles(int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << QStringLiteral("第%1页").arg(i);
    return out;
  }

  std::shared_ptr<FakeNetworkInfo> network;
  std::shared_ptr<SegmentLog> log = std::make_shared<SegmentLog>();
  TestPageSet* pages = nullptr;
  ZQSegmentBarVC* screen = nullptr;
  NavigationController* nav = nullptr;
};

TEST_F(SegmentBarScreenTest, OpeningAtTheFirstPageTellsItItDisappearedBeforeItAppears) {
  open(pageSet({"甲", "乙", "丙"}));
  // The first page hears the disappear call from the initial selection, before its cell has been
  // bound to any page screen. The appear call follows the binding.
  EXPECT_EQ(events(), QStringList({"disappear:甲", "screen:1", "bind:1:甲", "appear:甲"}));
  EXPECT_EQ(screen->segmentBar()->frame(), QRectF(0, 64, 375, 40));
  // The pages start below the 40-point bar, at 64 + 40 = 104, and fill the rest: 667 - 104 = 563.
  // The picker covers the same rectangle.
  EXPECT_EQ(pagesView()->frame(), QRectF(0, 104, 375, 563));
  EXPECT_EQ(screen->itemSelectView()->frame(), QRectF(0, 104, 375, 563));
  EXPECT_TRUE(screen->itemSelectView()->isHidden());
  ASSERT_EQ(screen->childViewControllers().size(), 1);
  auto* first = qobject_cast<ZQSegBarBaseChildVC*>(screen->childViewControllers().at(0));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->view()->frame(), QRectF(0, 0, 375, 563)) << "the page fills its cell";
  EXPECT_EQ(first->tableView()->frame(), QRectF(0, 0, 375, 563));
  EXPECT_TRUE(pages->page(0)->isActive());
  EXPECT_FALSE(pages->page(1)->isActive());
}

TEST_F(SegmentBarScreenTest, OpeningAtALaterPageTellsThatPageAndThenTheFirstOneTheyDisappeared) {
  open(pageSet({"甲", "乙", "丙", "丁"}, 2));
  // Page 2 is bound while the bar's delegate step shows it; that step then tells page 2
  // (its own "old" page) it disappeared, and the screen's step tells page 0.
  EXPECT_EQ(events(), QStringList({"screen:1", "bind:1:丙", "appear:丙", "disappear:丙", "disappear:甲"}));
  EXPECT_EQ(shownPage(), 2);
  EXPECT_EQ(screen->selectIndex(), 2);
  EXPECT_EQ(screen->segmentBar()->selectIndex(), 2);
  EXPECT_EQ(screen->itemSelectView()->selectIndex(), 2);
  // Four places hold the selected index: the screen, the bar, the picker and the page set. They
  // have to agree after each change.
  EXPECT_EQ(pages->selectIndex(), 2);
}

TEST_F(SegmentBarScreenTest, OnePageShowsNoBarUnlessForced) {
  open(pageSet({"甲"}));
  EXPECT_FALSE(screen->showSegment());
  EXPECT_FALSE(screen->hasSegmentBar());
  // Without a bar the pages move up to 64 and gain its 40 points: 563 + 40 = 603. The disappear
  // call that opens the log of a three-page set does not occur either.
  EXPECT_EQ(pagesView()->frame(), QRectF(0, 64, 375, 603));
  EXPECT_EQ(events(), QStringList({"screen:1", "bind:1:甲", "appear:甲"}));

  ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
  log->clear();
  auto* forced = pageSet({"甲"});
  forced->setForceShowSegment(true);
  open(forced);
  EXPECT_TRUE(screen->showSegment());
  EXPECT_EQ(screen->segmentBar()->itemButtons().size(), 1);
  EXPECT_TRUE(driver->isVisibleOnScreen(screen->segmentBar()->itemButtons().at(0)));
}

TEST_F(SegmentBarScreenTest, ATitleTapShowsThePageAtOnceWhileTheIndicatorSlides) {
  open(pageSet({"甲", "乙", "丙"}));
  log->clear();
  ASSERT_TRUE(driver->tap(screen->segmentBar()->itemButtons().at(2)));
  // Read before settle(), so an animated move would still be on its way and fail here. Page 2
  // starts at 2 × 375 = 750.
  EXPECT_EQ(pagesView()->contentOffset(), QPointF(750, 0)) << "no sliding of the pages";
  EXPECT_EQ(calls().last(), "disappear:甲");
  EXPECT_TRUE(calls().contains("appear:丙"));
  // The selection goes from the screen to the bar and back into the screen, yet the old page may
  // be told only once.
  EXPECT_EQ(calls().count("disappear:甲"), 1);
  EXPECT_EQ(screen->itemSelectView()->selectIndex(), 2);
  EXPECT_EQ(pages->selectIndex(), 2);
  driver->settle();
  EXPECT_EQ(shownPage(), 2);
}

TEST_F(SegmentBarScreenTest, SwipesChangeTheBarOnlyWhenThePagesComeToRest) {
  open(pageSet({"甲", "乙", "丙"}));
  log->clear();
  pagesView()->beginDragging();
  // The point is the finger's movement, not an offset: 250 to the left brings the second page two
  // thirds into view. The bar must still name the first page.
  pagesView()->dragTo(QPointF(-250, 0));
  EXPECT_EQ(screen->segmentBar()->selectIndex(), 0) << "not while dragging";
  pagesView()->endDragging(QPointF(-800, 0));
  EXPECT_EQ(screen->segmentBar()->selectIndex(), 0) << "not while decelerating";
  driver->advance(2000);
  driver->settle();
  EXPECT_EQ(shownPage(), 1);
  EXPECT_EQ(screen->segmentBar()->selectIndex(), 1);
  EXPECT_EQ(screen->selectIndex(), 1);
  EXPECT_TRUE(calls().contains("appear:乙"));
  EXPECT_EQ(calls().count("disappear:甲"), 1);

  // A swipe that comes back to the same page only closes the more state.
  screen->segmentBar()->moreButtonClick();
  ASSERT_TRUE(screen->segmentBar()->moreButton()->isSelected());
  log->clear();
  // Pulling 40 points back towards the first page is too short to turn the page, so the pages
  // spring back to the second one. Coming to rest there clears the more button but must not tell
  // the page that it disappeared.
  driver->drag(pagesView(), QPointF(40, 0));
  driver->advance(2000);
  driver->settle();
  EXPECT_EQ(shownPage(), 1);
  EXPECT_FALSE(screen->segmentBar()->moreButton()->isSelected());
  EXPECT_FALSE(calls().contains("disappear:乙"));
}

TEST_F(SegmentBarScreenTest, ThePickerOpensFromTheMoreButtonAndItsChoicesMoveThePages) {
  open(pageSet(titles(12)));
  ZQSegmentBar* bar = screen->segmentBar();
  ZQSegmentItemSelectView* picker = screen->itemSelectView();
  ASSERT_FALSE(bar->moreButton()->isHidden());
  ASSERT_TRUE(driver->tap(bar->moreButton()));
  driver->settle();
  EXPECT_FALSE(picker->isHidden());
  // The bar's own cover follows the picker, shown while it is open and hidden once it has closed.
  EXPECT_FALSE(bar->coverView()->isHidden());
  ASSERT_TRUE(driver->tap(bar->moreButton()));
  driver->settle();
  EXPECT_TRUE(picker->isHidden());
  EXPECT_TRUE(bar->coverView()->isHidden());

  ASSERT_TRUE(driver->tap(bar->moreButton()));
  driver->settle();
  // Cleared after the picker has opened, so the calls checked below come from the choice alone.
  log->clear();
  ASSERT_TRUE(driver->tap(picker->itemButtonViews().at(7)->button())) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_TRUE(picker->isHidden());
  EXPECT_EQ(shownPage(), 7);
  EXPECT_EQ(bar->selectIndex(), 7);
  EXPECT_TRUE(bar->coverView()->isHidden());
  EXPECT_FALSE(bar->moreButton()->isSelected());
  EXPECT_EQ(calls().last(), "disappear:第0页");

  // The page already shown, by its item or by the cover: the page that stays hears it
  // disappeared, and nothing moves.
  for (int viaCover = 0; viaCover < 2; ++viaCover) {
    ASSERT_TRUE(driver->tap(bar->moreButton()));
    driver->settle();
    log->clear();
    // Twelve items make four rows, 229 points high, so the open grid ends near y = 332 and this
    // tap at 600 falls on the cover.
    if (viaCover) ASSERT_TRUE(driver->tapAt(QPointF(187, 600)));
    else ASSERT_TRUE(driver->tap(picker->itemButtonViews().at(7)->button()));
    driver->settle();
    EXPECT_EQ(calls(), QStringList({"disappear:第7页"})) << viaCover;
    EXPECT_EQ(shownPage(), 7);
    EXPECT_TRUE(picker->isHidden());
    EXPECT_FALSE(bar->moreButton()->isSelected());
  }
}

TEST_F(SegmentBarScreenTest, PageScreensAreAsManyAsTheCellsAndRebindingDeactivatesTheOldPage) {
  open(pageSet(titles(30)));
  // Mixes steps to a neighbour with long jumps in both directions, so cells are reused for pages
  // far from the ones they held.
  for (int i : {1, 2, 3, 10, 29, 28, 0, 15}) {
    screen->setSelectIndex(i);
    driver->settle();
    ASSERT_EQ(shownPage(), i);
  }
  EXPECT_LE(log->screensMade, 4) << "cells, not pages";
  EXPECT_EQ(screen->childViewControllers().size(), log->screensMade);
  int active = 0;
  for (int i = 0; i < 30; ++i) active += pages->page(i)->isActive() ? 1 : 0;
  // A page is active only while a page screen holds it, so more active pages than screens would
  // mean that a rebinding left its old page active.
  EXPECT_LE(active, log->screensMade) << "a rebound page is no longer active";
  EXPECT_TRUE(pages->page(15)->isActive());
  EXPECT_FALSE(pages->page(29)->isActive());

  // A page's table is back at the top whenever it is handed a page.
  auto* shown = qobject_cast<ZQSegBarBaseChildVC*>(
      screen->getChildViewControllerWithView(pagesView()->visibleCells().first()->contentView()->subviews().first()));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->viewModel(), pages->page(15));
  // Scrolls the table and changes the displayed state first, then hands over the page the screen
  // already holds. The reset must not be skipped because the view model is the same.
  shown->tableView()->setContentOffset(QPointF(0, 120));
  shown->showEntityViewWithOption(3);
  shown->setViewModel(pages->page(15));
  EXPECT_EQ(shown->tableView()->contentOffset(), QPointF(0, 0));
  EXPECT_FALSE(shown->tableView()->isHidden());
  EXPECT_TRUE(shown->emptyView()->isHidden());
}

TEST_F(SegmentBarScreenTest, NativeAdsOnlyAwayFromTheFirstPage) {
  ZQNativeAdsManager& ads = ZQNativeAdsManager::shareNativeAdsManager();
  open(pageSet({"甲", "乙", "丙"}));
  auto* other = new ViewController;
  // Pushing another screen and popping it makes the paging screen appear again without changing
  // its selection.
  nav->pushViewController(other, false);
  driver->settle();
  nav->popViewController(false);
  driver->settle();
  EXPECT_TRUE(ads.recordedCalls().isEmpty()) << ads.recordedCalls().join(' ').toStdString();

  // The network answers the page's load only when the test lets it.
  auto networks = std::make_shared<FakeAdNetworks>();
  ServiceRegistry::install<AdNetworks>(networks);
  // Holding has to be on before the screen appears again, or the load could be answered before the
  // test has counted the row queries.
  networks->holdNativeLoads(true);
  screen->setSelectIndex(2);
  driver->settle();
  nav->pushViewController(new ViewController, false);
  driver->settle();
  nav->popViewController(false);
  driver->settle();
  const QString placement = Config::value("ads.segmentNativePlacement");
  // With an empty placement the expected strings below would shrink to bare prefixes and could
  // match calls that name no placement.
  ASSERT_FALSE(placement.isEmpty());
  // The list was not cleared after the first half, so this also shows that the first page added
  // nothing to it.
  EXPECT_EQ(ads.recordedCalls(), QStringList({"unbind:nil", "register:" + placement,
                                              "reload:" + placement}));
  // The ad's arrival reloads the shown page's table.
  auto* shown = qobject_cast<ZQSegBarBaseChildVC*>(
      screen->getChildViewControllerWithView(pagesView()->visibleCells().first()->contentView()->subviews().first()));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->viewModel(), pages->page(2));
  auto* recording = dynamic_cast<zq::test::RecordingPageScreen*>(shown);
  ASSERT_TRUE(recording);
  // Counted while the load is still held. A table asks for its rows again when it reloads, so a
  // higher count after the release shows that the ad's arrival reached this page.
  const int before = recording->rowQueries;
  ASSERT_EQ(networks->heldNativeLoads(), 1);
  networks->releaseHeldNativeLoads();
  driver->settle();
  EXPECT_GT(recording->rowQueries, before);
  ServiceRegistry::install<AdNetworks>(nullptr);

  // Back at the first page the next appearance asks for nothing.
  screen->setSelectIndex(0);
  driver->settle();
  // Drops the three calls made for the third page, so that any entry found below comes from the
  // appearance at the first page.
  ads.clearRecordedCalls();
  nav->pushViewController(new ViewController, false);
  driver->settle();
  nav->popViewController(false);
  driver->settle();
  EXPECT_TRUE(ads.recordedCalls().isEmpty()) << ads.recordedCalls().join(' ').toStdString();
}

TEST_F(SegmentBarScreenTest, TouchesNearAPagesLeftEdgeFallThrough) {
  open(pageSet({"甲", "乙", "丙"}));
  struct Case {
    double x;
    bool reachesPages;
  };
  // The hit test takes content coordinates, so the second page begins at 375. There 390 falls
  // through and 390.5 hits, which shows that the strip is measured from each page's edge and not
  // from the start of the content. The limit of 15 itself still falls through.
  for (const double base : {0.0, 375.0}) {
    screen->setSelectIndex(qint64(base / 375));
    driver->settle();
    for (const Case& c : {Case{15, false}, Case{15.5, true}, Case{0.2, false}, Case{200, true}}) {
      View* hit = pagesView()->hitTest(QPointF(base + c.x, 300), nullptr);
      EXPECT_EQ(hit != nullptr, c.reachesPages) << base << " + " << c.x;
    }
  }
  // At the first page the content offset is 0, so an x in the window equals an x in the pages.
  screen->setSelectIndex(0);
  driver->settle();
  // Through the window: at 15 the touch lands behind the pages.
  View* behind = window->hitTest(QPointF(15, 400), nullptr);
  View* on = window->hitTest(QPointF(15.5, 400), nullptr);
  ASSERT_TRUE(on);
  EXPECT_TRUE(on->isDescendantOf(pagesView()));
  // Either nothing at all or some view outside the pages may take this touch.
  EXPECT_TRUE(!behind || !behind->isDescendantOf(pagesView()));
  EXPECT_TRUE(driver->tapAt(QPointF(15.5, 400)));
}

// Loads of a page set that has no pages yet.
TEST_F(SegmentBarScreenTest, LoadingEmptyFailureAndRetry) {
  auto* set = new TestPageSet(log, QString());
  open(set);
  // Opening a set without pages starts the first load by itself, and each tap on a reload button
  // below adds one more.
  EXPECT_EQ(set->loads, 1);
  EXPECT_FALSE(screen->loadingWaitingView()->isHidden());

  set->succeed({});
  driver->settle();
  EXPECT_FALSE(screen->emptyView()->isHidden()) << "no pages: the empty view";
  EXPECT_EQ(screen->emptyView()->errorMessageLabel()->text(), "获取数据失败，请稍后再试");

  ASSERT_TRUE(driver->tap(screen->emptyView()->reloadButton()));
  EXPECT_EQ(set->loads, 2);
  // The status is changed before the answer comes, because it is read when the load fails: no
  // network gives the error view and the tip, a network gives the empty view.
  network->setStatus(NetworkInfo::NotReachable);
  set->fail();
  driver->settle();
  EXPECT_FALSE(screen->errorView()->isHidden()) << "failed without a network: the error view";
  EXPECT_TRUE(driver->findByText("无可用网络，请检查您的网络!")) << "and the tip";
  EXPECT_TRUE(screen->emptyView()->isHidden());
  EXPECT_TRUE(driver->findByText("墨鲸听书")) << "the title of a page set without one";

  ASSERT_TRUE(driver->tap(screen->errorView()->reloadButton()));
  EXPECT_EQ(set->loads, 3);
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  set->fail();
  driver->settle();
  EXPECT_FALSE(screen->emptyView()->isHidden()) << "failed with a network: the empty view";
  // Gives the earlier tip time to go away, so finding it afterwards would mean that the second
  // failure had raised a new one.
  driver->advance(5000);
  driver->settle();
  EXPECT_FALSE(driver->findByText("无可用网络，请检查您的网络!")) << "the tip went and no other came";

  ASSERT_TRUE(driver->tap(screen->emptyView()->reloadButton()));
  // The title is set before the answer, so the screen can pick it up together with the pages.
  set->setTitle("有声分类");
  set->succeed({"甲", "乙"});
  driver->settle();
  EXPECT_TRUE(screen->emptyView()->isHidden());
  EXPECT_TRUE(screen->hasSegmentBar());
  EXPECT_TRUE(driver->findByText("有声分类"));
  // The log was not cleared in this test, so the failed and empty loads left no page events. The
  // late success gives the same sequence as opening with the pages in place.
  EXPECT_EQ(events(), QStringList({"disappear:甲", "screen:1", "bind:1:甲", "appear:甲"}));
}

TEST_F(SegmentBarScreenTest, AScreenClosedWhileItsLoadIsPendingIgnoresTheAnswer) {
  auto* set = new TestPageSet(log);
  open(set);
  QPointer<ZQSegmentBarVC> closed(screen);
  QPointer<NavigationController> stack(nav);
  // The page set outlives the screen here so that the late answer still comes.
  TestPageSet holder(log);
  // Reparenting has to come before the screen is deleted. As a QObject child of the local holder,
  // the set is freed when the test ends.
  set->setParent(&holder);
  ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
  // Both pointers turn null if their object has already gone, for instance when the controller
  // takes the screen with it, and deleting null does nothing. From here on the fixture's own
  // screen and nav pointers must not be used.
  delete stack.data();
  delete closed.data();
  ASSERT_TRUE(closed.isNull());
  // Both kinds of answer arrive after the screen has gone. Neither may reach it, and no page
  // screen may be made for the new pages.
  set->succeed({"甲", "乙"});
  set->fail();
  driver->settle();
  EXPECT_TRUE(log->events.filter("screen:").isEmpty());
}

}  // namespace
}  // namespace zq::ui::test
