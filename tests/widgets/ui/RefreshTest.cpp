// Pull-to-refresh and load-more driven as a user would: the header's 54-point threshold,
// the footer by tap and by scrolling on short and tall lists, no more data and back, the
// controllers attaching in either order, and the one last-update time of the app.
#include "UiTestFixture.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeadView.h"
#include "widgets/ui/status/ZQRefreshHeader.h"
#include "widgets/ui/status/ZQRefreshTailView.h"

#include <QTimeZone>
#include <cmath>

namespace zq::ui::test {
namespace {

// Drives a pull-down header and a load-more footer on one list by drags, taps and direct calls,
// then checks what the list is left with. Both views work through the list's content inset:
// opening adds height and closing takes it back, so inset and offset are the main evidence.
// Counters in the refreshing blocks tell a real refresh from a mere pull. A refresh goes on until
// the test calls endRefreshing(), and settle() comes before resting positions are read. The
// last-update time lives in the shared UserDefaults, so SetUp clears it before each test.
class Refresh : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    UserDefaults::standard().removeObjectForKey(ZQRefreshHeader::kLastUpdatedTimeKey);
    list = new ScrollView;
    list->setFrame(QRectF(0, 0, 375, 667));
    list->setContentSize(QSizeF(375, 2000));
    root->addSubview(list);
    driver->settle();
  }
  // `local` is a wall time of the phone's zone.
  void setNow(const QString& local) {
    // The parsed value only supplies a date and a time; the zone is attached on the next line, so
    // the machine's own zone plays no part. "2026-12-31 21:05" becomes 13:05 UTC on the same day.
    const QDateTime wall = QDateTime::fromString(local, "yyyy-MM-dd HH:mm");
    driver->clock().setNow(QDateTime(wall.date(), wall.time(), QTimeZone("Asia/Shanghai")).toUTC());
  }
  ScrollView* list = nullptr;
};

// The three pulls run on one header without a reset, so the refreshing case has to be last: it
// leaves the header open for the checks after the loop. The exact value 54 is included to pin the
// limit as "more than", not "at least".
TEST_F(Refresh, TheHeaderArmsOnlyPast54PointsAndKeepsTheListOpenWhileRefreshing) {
  int runs = 0;
  ZQRefreshHeader* head = zq_addLegendHeaderWithRefreshingBlock(list, [&] { ++runs; });
  ASSERT_EQ(header(list), head);
  // The header lies directly above the content, from -54 to 0, so it is out of view until the list
  // is pulled.
  EXPECT_EQ(head->frame(), QRectF(0, -54, 375, 54));

  struct Case { double pull; bool refreshes; };
  for (Case c : {Case{40, false}, Case{54, false}, Case{60, true}}) {
    SCOPED_TRACE(c.pull);
    std::vector<QString> texts;
    list->beginDragging();
    // Past its edge the list follows at half the finger's distance, hence the doubling: a finger
    // at 120 pulls the list by 60.
    list->dragTo(QPointF(0, 2 * c.pull));
    // The text is taken while the finger is down, because release changes it: the armed text gives
    // way to the refreshing one.
    texts.push_back(head->stateLabel()->text());
    // A unit vector pointing right is sent through the arrow's transform and its angle read back.
    // A half turn gives 180, no turn gives 0; the tolerance absorbs rounding in the rotation.
    EXPECT_NEAR(head->arrowView()->transform().map(QLineF(0, 0, 1, 0)).angle(), c.refreshes ? 180 : 0, 0.01)
        << "armed, the arrow points up";
    list->endDragging(QPointF());
    driver->settle();
    EXPECT_EQ(texts.front(), c.refreshes ? "释放刷新" : "下拉刷新");
    EXPECT_EQ(runs, c.refreshes ? 1 : 0);
    EXPECT_EQ(head->isRefreshing(), c.refreshes);
    // Offset and inset must move together: the inset of 54 is what lets the list rest at -54
    // instead of springing back to 0.
    EXPECT_EQ(list->contentOffset().y(), c.refreshes ? -54 : 0);
    EXPECT_EQ(list->contentInset().top, c.refreshes ? 54 : 0);
  }
  EXPECT_EQ(head->stateLabel()->text(), "正在刷新...");
  EXPECT_TRUE(head->gifView()->isAnimating());
  EXPECT_EQ(head->arrowView()->alpha(), 0);

  // Pulling again while refreshing starts nothing more.
  driver->pullToRefresh(list, 80);
  EXPECT_EQ(runs, 1);
  head->endRefreshing();
  driver->settle();
  EXPECT_EQ(list->contentInset().top, 0);
  EXPECT_EQ(list->contentOffset().y(), 0) << "the list closes";
  EXPECT_EQ(head->stateLabel()->text(), "下拉刷新");
  EXPECT_FALSE(head->gifView()->isAnimating());
  EXPECT_EQ(head->arrowView()->alpha(), 1);
  // The half turn has to be undone as well, or the next pull would begin with the arrow already
  // pointing up.
  EXPECT_TRUE(head->arrowView()->transform().isIdentity());
}

// The list begins with a top inset of its own, which shows that the header adds to the inset and
// later takes off its share: 64 becomes 118 and then 64 again.
TEST_F(Refresh, AHeaderStartedFromCodeOpensTheListAndAHiddenOneIgnoresPulls) {
  list->setContentInset(EdgeInsets{64, 0, 0, 0});
  // With a top inset of 64 the resting offset is -64, so the list starts closed.
  list->setContentOffset(QPointF(0, -64));
  int runs = 0;
  ZQRefreshHeader* head = zq_addLegendHeaderWithRefreshingBlock(list, [&] { ++runs; });
  head->beginRefreshing();
  driver->settle();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(list->contentInset().top, 64 + 54);
  EXPECT_EQ(list->contentOffset().y(), -64 - 54);
  head->endRefreshing();
  driver->settle();
  EXPECT_EQ(list->contentInset().top, 64) << "what it added, no more";
  EXPECT_EQ(list->contentOffset().y(), -64);

  head->setHidden(true);
  // A pull of 90 is well over 54, so only the hidden state can keep the count at 1.
  driver->pullToRefresh(list, 90);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(header(list), head) << "hidden, still attached";
  zq_removeHeader(list);
  driver->settle();
  EXPECT_EQ(header(list), nullptr);
  driver->pullToRefresh(list, 90);
  EXPECT_EQ(runs, 1);
}

TEST_F(Refresh, TheArrowSits100PointsLeftOfCentreWhileAnyTextShows) {
  ZQRefreshHeader* head = zq_addLegendHeaderWithoutTimeWithRefreshingBlock(list, [] {});
  driver->settle();
  EXPECT_TRUE(head->lastUpdatedTimeLabel()->isHidden());
  // The state label alone keeps the arrow to the left, as this kind of header hides the time:
  // 187.5 - 100 = 87.5 across, and 27 is half the header's height.
  EXPECT_EQ(head->arrowView()->center(), QPointF(375 * 0.5 - 100, 27));
  head->setStateHidden(true);
  driver->settle();
  EXPECT_EQ(head->arrowView()->center(), QPointF(375 * 0.5, 27));
  // The offset is added to the computed centre: 187.5 + 3 across and 27 - 2 down.
  head->setImageOffset(QPointF(3, -2));
  driver->settle();
  EXPECT_EQ(head->arrowView()->center(), QPointF(375 * 0.5 + 3, 25));
}

TEST_F(Refresh, OneLastUpdateTimeForEveryListAcrossDaysYearsAndAReload) {
  setNow("2026-12-31 21:05");
  ZQRefreshHeader* first = zq_addLegendHeaderWithRefreshingBlock(list, [] {});
  EXPECT_EQ(first->lastUpdatedTimeLabel()->text(), "最后更新：无记录");
  // A refresh started and ended from code stores the time too; no pull is needed.
  first->beginRefreshing();
  first->endRefreshing();
  driver->settle();
  EXPECT_EQ(first->lastUpdatedTimeLabel()->text(), "最后更新：今天 21:05");

  // Another list shows the same time; it survives a reload of the stored defaults.
  UserDefaults::standard().synchronize();
  // synchronize() has to come first, so that reload() finds the time in the store.
  UserDefaults::standard().reload();
  auto* other = new ScrollView;
  other->setFrame(QRectF(0, 0, 375, 300));
  // This list has no content size, so it needs the bounce setting to be pulled at all.
  other->setAlwaysBounceVertical(true);
  root->addSubview(other);
  ZQRefreshHeader* second = zq_addLegendHeaderWithRefreshingBlock(other, [] {});
  EXPECT_EQ(second->lastUpdatedTimeLabel()->text(), "最后更新：今天 21:05");

  setNow("2027-01-01 08:00");
  // A pull of 20 stays under 54 and starts no refresh, so the stored time is unchanged and only
  // its wording is worked out anew. The year has changed, so the full date is shown.
  driver->pullToRefresh(other, 20);  // seen again on the next pull
  EXPECT_EQ(second->lastUpdatedTimeLabel()->text(), "最后更新：2026-12-31 21:05");
  // Back on the evening of the refresh: the wording depends on the calendar day, not on the hours
  // passed.
  setNow("2026-12-31 23:59");
  EXPECT_EQ(ZQRefreshHeader::lastUpdatedTimeText(), "最后更新：今天 21:05");
  setNow("2027-12-30 10:00");
  second->beginRefreshing();
  second->endRefreshing();
  setNow("2027-12-31 10:00");
  EXPECT_EQ(ZQRefreshHeader::lastUpdatedTimeText(), "最后更新：12-30 10:00") << "yesterday, same year";
  driver->pullToRefresh(list, 20);
  EXPECT_EQ(first->lastUpdatedTimeLabel()->text(), "最后更新：12-30 10:00") << "the other list's refresh";
}

// Holds a footer and a count of its loads. The footer is added by attach() and not in SetUp,
// because the content height given there decides the behaviour: under the list's 667 points only a
// tap loads, above it scrolling does too.
class Footer : public Refresh {
 protected:
  void attach(double contentHeight) {
    list->setContentSize(QSizeF(375, contentHeight));
    foot = zq_addGifFooterWithRefreshingBlock(list, [this] { ++loads; });
    driver->settle();
  }
  ZQRefreshFooter* foot = nullptr;
  int loads = 0;
};

TEST_F(Footer, OnAShortListOnlyATapLoads) {
  attach(300);
  EXPECT_EQ(gifFooter(list), foot);
  // The footer starts where the content ends and is 44 high; the bottom inset of 44 makes room for
  // it.
  EXPECT_EQ(foot->frame(), QRectF(0, 300, 375, 44));
  EXPECT_EQ(list->contentInset().bottom, 44);
  driver->drag(list, QPointF(0, -400), QPointF(0, -3000));
  EXPECT_EQ(loads, 0) << "content shorter than the list";
  EXPECT_EQ(foot->stateLabel()->text(), "点击加载更多");
  ASSERT_TRUE(driver->tap(foot->stateLabel()));
  driver->settle();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(foot->stateLabel()->text(), "正在加载");
  EXPECT_TRUE(foot->gifView()->isAnimating());
  EXPECT_FALSE(foot->gifView()->isHidden());
  // The picture is 17 points square, its right edge 50 left of the centre: 187.5 - 50 - 17 =
  // 120.5. It is centred in the height: (44 - 17) / 2 = 13.5.
  EXPECT_EQ(foot->gifView()->frame(), QRectF(375 * 0.5 - 50 - 17, 13.5, 17, 17));
  ASSERT_EQ(foot->gifView()->animationImages().size(), 14);
  // Fourteen pictures in 1.4 seconds make 0.1 seconds each.
  EXPECT_DOUBLE_EQ(foot->gifView()->animationDuration(), 1.4);
  driver->tap(foot->stateLabel());
  driver->settle();
  EXPECT_EQ(loads, 1) << "a tap while loading does nothing";
  foot->endRefreshing();
  EXPECT_TRUE(foot->gifView()->isHidden());
  EXPECT_FALSE(foot->gifView()->isAnimating());

  foot->setRefreshEnabled(false);
  driver->tap(foot->stateLabel());
  driver->settle();
  EXPECT_EQ(loads, 1) << "disabled";
}

TEST_F(Footer, OnATallListScrollingItFullyIntoViewLoadsAndMoreDataFollowsContent) {
  attach(2000);
  // The footer is in full view at offset 2000 + 44 - 667 = 1377; this stops at 1376.
  driver->dragTo(list, QPointF(0, 2000 - 667 + 43));
  EXPECT_EQ(loads, 0) << "one point of the footer is still hidden";
  driver->drag(list, QPointF(0, -600), QPointF(0, -2500));
  // 1377 is also the furthest resting offset, since the bottom inset counts as part of the scroll
  // range.
  EXPECT_EQ(list->contentOffset().y(), 2000 - 667 + 44);
  EXPECT_EQ(loads, 1);
  // The page arrives: the footer moves under the new content and is idle again.
  list->setContentSize(QSizeF(375, 3000));
  foot->endRefreshing();
  EXPECT_EQ(foot->frame().y(), 3000);
  foot->endRefreshingWithNoMoreData();
  EXPECT_EQ(foot->stateLabel()->text(), "没有更多了");
  driver->dragTo(list, QPointF(0, 3000 - 667 + 44));
  driver->tap(foot->stateLabel());
  driver->settle();
  EXPECT_EQ(loads, 1) << "no more data: neither scrolling nor a tap loads";

  foot->setHidden(true);
  // A hidden footer gives its 44 points back at once, so no blank strip stays under the content;
  // showing it takes them again.
  EXPECT_EQ(list->contentInset().bottom, 0);
  foot->setHidden(false);
  EXPECT_EQ(list->contentInset().bottom, 44);
  zq_removeFooter(list);
  driver->settle();
  EXPECT_EQ(footer(list), nullptr);
  EXPECT_EQ(list->contentInset().bottom, 0);
}

// A list of `rows` plain rows.
class Rows : public QObject, public TableViewDataSource {
 public:
  // Read each time the table asks, so a test that changes it must call reloadData() for the table
  // to notice.
  int rows = 0;
  int numberOfRowsInSection(TableView*, int) override { return rows; }
  TableViewCell* cellForRowAtIndexPath(TableView*, const IndexPath&) override {
    return new TableViewCell(TableViewCell::Style::Default, QString());
  }
};

// The footer keeps its state apart from whether its text shows. While there are no rows the text
// is hidden and cannot be tapped, yet a state set meanwhile is kept and appears once rows arrive.
TEST_F(Footer, OverAListWithoutRowsNeitherTextShowsNorATapLoads) {
  Rows data;
  auto* table = new TableView(TableView::Style::Plain);
  table->setFrame(QRectF(0, 0, 375, 667));
  table->setDataSource(&data, &data);
  root->addSubview(table);
  foot = zq_addGifFooterWithRefreshingBlock(table, [this] { ++loads; });
  driver->settle();
  // A lambda and not a value, so each check looks at the screen as it is then.
  const auto textShown = [&] { return driver->isVisibleOnScreen(foot->stateLabel()); };
  EXPECT_FALSE(textShown()) << "nothing loaded yet, or a failed first page: no 点击加载更多";
  EXPECT_FALSE(driver->tap(foot->stateLabel()));
  driver->settle();
  EXPECT_EQ(loads, 0);
  foot->endRefreshingWithNoMoreData();
  driver->settle();
  EXPECT_FALSE(textShown()) << "an empty result: no 没有更多了 over the empty state";

  // Rows arrive: both texts are the list's again, and a tap loads.
  data.rows = 3;
  table->reloadData();
  driver->settle();
  EXPECT_TRUE(textShown());
  // This state was set while the table was empty; the rows have only made it visible.
  EXPECT_EQ(foot->stateLabel()->text(), "没有更多了");
  foot->resetNoMoreData();
  driver->settle();
  EXPECT_EQ(foot->stateLabel()->text(), "点击加载更多");
  ASSERT_TRUE(driver->tap(foot->stateLabel()));
  driver->settle();
  EXPECT_EQ(loads, 1);
  foot->endRefreshing();

  // The rows go (a reload that empties the list): the text goes with them, but loading
  // started from code still shows.
  data.rows = 0;
  table->reloadData();
  driver->settle();
  EXPECT_FALSE(textShown());
  foot->beginRefreshing();
  driver->settle();
  EXPECT_EQ(loads, 2);
  EXPECT_TRUE(textShown());
  EXPECT_EQ(foot->stateLabel()->text(), "正在加载");
  foot->endRefreshing();
  driver->settle();
  EXPECT_FALSE(textShown());
}

// Stands in for a screen and keeps each sender in order, so tests can check both how many
// refreshes began and which view reported them.
class Screen : public QObject, public ZQRefreshViewDelegate {
 public:
  QList<QObject*> senders;
  void refreshDidBegining(QObject* sender) override { senders << sender; }
};

// The head controller gets its delegate first and the tail controller its scroll view first, so
// both orders are covered. Screen is declared before the controllers and so outlives them, as
// locals are destroyed in reverse order.
TEST_F(Refresh, ControllersAttachOnceBothScrollViewAndDelegateAreSetInEitherOrder) {
  // The content is short, so the footer loads by a tap alone and the pull below cannot set it off.
  list->setContentSize(QSizeF(375, 300));
  list->setAlwaysBounceVertical(true);
  Screen screen;
  std::unique_ptr<ZQRefreshHeadView> head(ZQRefreshHeadView::head());
  head->setDelegate(&screen, &screen);
  EXPECT_EQ(header(list), nullptr) << "no scroll view yet";
  head->setScrollView(list);
  ASSERT_NE(header(list), nullptr);

  std::unique_ptr<ZQRefreshTailView> tail(ZQRefreshTailView::tail());
  tail->setScrollView(list);
  EXPECT_EQ(footer(list), nullptr) << "no delegate yet";
  tail->setDelegate(&screen, &screen);
  ASSERT_NE(footer(list), nullptr);
  EXPECT_EQ(footer(list)->gifView()->animationImages().size(), 14);

  driver->pullToRefresh(list, 70);
  ASSERT_EQ(screen.senders.size(), 1);
  EXPECT_EQ(screen.senders[0], header(list)) << "the header is the sender";
  head->endRefreshing();
  driver->settle();

  tail->setMore(false);
  EXPECT_EQ(footer(list)->stateLabel()->text(), "没有更多了");
  driver->tap(footer(list)->stateLabel());
  driver->settle();
  EXPECT_EQ(screen.senders.size(), 1);
  tail->setMore(true);
  EXPECT_EQ(footer(list)->stateLabel()->text(), "点击加载更多");
  ASSERT_TRUE(driver->tap(footer(list)->stateLabel()));
  driver->settle();
  // An ASSERT, because the next line indexes the list and must not run if the entry is absent.
  ASSERT_EQ(screen.senders.size(), 2);
  EXPECT_EQ(screen.senders[1], footer(list));

  tail->setEnable(false);
  // Disabling through the controller hides the view, while setRefreshEnabled(false) on a footer
  // only makes it ignore taps.
  EXPECT_TRUE(footer(list)->isHidden());
  EXPECT_NE(footer(list), nullptr) << "hidden, still attached";
  head->setEnable(false);
  EXPECT_TRUE(header(list)->isHidden());
  head->removeFromSuperview();
  tail->removeFromSuperview();
  driver->settle();
  EXPECT_EQ(header(list), nullptr);
  EXPECT_EQ(footer(list), nullptr);
}

}  // namespace
}  // namespace zq::ui::test
