// Scroll views under bars: a screen's table under a translucent navigation bar and a
// visible tab bar gets matching insets and starts with its first row below the bar,
// unless the screen turns it off, the bar is opaque, or the tab bar is not on screen.
#include "UiTestFixture.h"
#include "support/TestSupport.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"

#include <QImage>
#include <functional>

namespace zq::ui {
// Puts a 30-row table inside a navigation stack inside a tab bar controller, then checks which
// insets the bars give it and where its rows land on screen. Each test builds a ListScreen and
// hands it to install, which makes it part of the window's root and settles, so the table exists
// and is laid out before anything is read. Teardown takes the root away again. Failed comparisons
// of insets print through PrintTo as top, left, bottom, right, the order the expected values are
// written in; it sits in the namespace of EdgeInsets so that gtest finds it by argument-dependent
// lookup.
inline void PrintTo(const EdgeInsets& e, std::ostream* os) {
  *os << '{' << e.top << ", " << e.left << ", " << e.bottom << ", " << e.right << '}';
}
}  // namespace zq::ui

namespace zq::ui::test {
namespace {

class ListScreen : public ViewController, public TableViewDataSource {
 public:
  // Runs at the end of viewDidLoad, so a hook may already use `table` and the navigation
  // controller; empty means no change.
  std::function<void(ListScreen*)> onLoad;
  TableView* table = nullptr;
  void viewDidLoad() override {
    setTitle(QStringLiteral("最近收听"));
    table = new TableView;
    table->setFrame(view()->bounds());
    // The frame is only the view's size at load time; the mask lets the table follow when the view
    // is resized later.
    table->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    // The identifier must equal the one cellForRowAtIndexPath dequeues with.
    table->registerCellClass<TableViewCell>(QStringLiteral("row"), TableViewCell::Style::Subtitle);
    table->setRowHeight(56);
    table->setDataSource(this, this);
    view()->addSubview(table);
    if (onLoad) onLoad(this);
  }
  int numberOfRowsInSection(TableView*, int) override { return 30; }
  TableViewCell* cellForRowAtIndexPath(TableView* tv, const IndexPath& p) override {
    TableViewCell* c = tv->dequeueReusableCell(QStringLiteral("row"), p);
    c->textLabel()->setText(QStringLiteral("第 %1 集 · 山海经异闻录").arg(p.row + 1));
    // Gives the rows varied percentages that stay under 100: row 6 gives 102 % 100 = 2. The last
    // percent sign in the pattern is literal text.
    c->detailTextLabel()->setText(QStringLiteral("已听 %1%").arg((p.row * 17) % 100));
    return c;
  }
};

class ScrollInsets : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Starts the count at zero after the base setup, so a test's check for 0 covers its own
    // actions.
    resetMisuseCount();
  }
  void TearDown() override {
    // Must come before the base teardown, while the window and the driver can still be used to
    // settle the removal.
    ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    UiTest::TearDown();
  }
  // A tab bar controller whose first tab is a navigation stack rooted at `screen`.
  TabBarController* install(ListScreen* screen) {
    auto* tabs = new TabBarController;
    tabs->setViewControllers({new NavigationController(screen), new NavigationController(new ViewController)});
    ViewController::setRootViewController(window.get(), tabs);
    // Callers read screen->table right after this returns; it is null until the view has loaded.
    driver->settle();
    return tabs;
  }
};

TEST_F(ScrollInsets, FirstRowStartsBelowATranslucentBarAndTheLastAboveTheTabBar) {
  auto* screen = new ListScreen;
  install(screen);
  TableView* table = screen->table;
  EXPECT_EQ(table->contentInset(), (EdgeInsets{64, 0, 49, 0}));
  EXPECT_EQ(table->scrollIndicatorInsets(), (EdgeInsets{64, 0, 49, 0}));
  // Minus the top inset: content y 0 then shows at screen y 0 - (-64) = 64, right under the bar.
  // At the other end the largest offset is 1680 + 49 - 667 = 1062, which puts the last row's
  // bottom at 1680 - 1062 = 618, the tab bar's top.
  EXPECT_EQ(table->contentOffset(), QPointF(0, -64));
  // The table itself runs under both bars; its first row shows right below the bar.
  EXPECT_EQ(table->convertRectTo(table->bounds(), nullptr), QRectF(0, 0, 375, 667));
  TableViewCell* first = table->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(first);
  EXPECT_EQ(first->convertRectTo(first->bounds(), nullptr), QRectF(0, 64, 375, 56));
  EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByText(QStringLiteral("第 1 集 · 山海经异闻录"))));
  // Scrolled to the end, the last row ends at the tab bar's top edge.
  EXPECT_EQ(table->maximumContentOffset().y(), 30 * 56 + 49 - 667);
  EXPECT_EQ(misuseCount(), 0);

  const QString path = driver->savePng(zq::test::outputDir() + "/screens", "insets-list-under-bars.png");
  ASSERT_FALSE(path.isEmpty());
  // The picture is in device pixels, twice the 375 by 667 points of the window.
  EXPECT_EQ(QImage(path).size(), QSize(750, 1334));
}

TEST_F(ScrollInsets, WhatTheScreenAndItsBarsDecide) {
  struct Case {
    const char* name;
    std::function<void(ListScreen*)> onLoad;
    // Runs once the screen is installed and settled, for changes that need the tab bar controller.
    std::function<void(TabBarController*)> after;
    EdgeInsets inset;
    double offsetY;
    // Tells a view moved below the bar from one inset under it. Both show the first row at 64: the
    // opaque bar by 64 - 0, the extended layout by 0 - (-64).
    double tableTopOnScreen;
  };
  const QList<Case> cases{
      {"turned off", [](ListScreen* s) { s->setAutomaticallyAdjustsScrollViewInsets(false); }, {}, {0, 0, 0, 0}, 0, 0},
      {"opaque bar: the view starts below it",
       [](ListScreen* s) { s->navigationController()->navigationBar()->setTranslucent(false); }, {}, {0, 0, 49, 0}, 0,
       64},
      {"opaque bar with the layout extended under it",
       [](ListScreen* s) {
         s->navigationController()->navigationBar()->setTranslucent(false);
         s->setExtendedLayoutIncludesOpaqueBars(true);
       },
       {}, {64, 0, 49, 0}, -64, 0},
      {"hidden tab bar", {}, [](TabBarController* t) { t->tabBar()->setHidden(true); }, {64, 0, 0, 0}, -64, 0},
      {"the screen's own insets stay and the bars' add to them",
       [](ListScreen* s) { s->table->setContentInset(EdgeInsets{10, 0, 5, 0}); }, {}, {74, 0, 54, 0}, -74, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* screen = new ListScreen;
    screen->onLoad = c.onLoad;
    TabBarController* tabs = install(screen);
    // Calling an empty std::function throws, so cases without a late change skip this step.
    if (c.after) {
      c.after(tabs);
      // Asks for a fresh layout pass, so the insets read below reflect the change just made.
      screen->view()->setNeedsLayout();
      driver->settle();
    }
    EXPECT_EQ(screen->table->contentInset(), c.inset);
    EXPECT_EQ(screen->table->contentOffset(), QPointF(0, c.offsetY));
    // The table's frame is in its superview's coordinates, so the conversion starts from view(),
    // not from the table.
    EXPECT_EQ(screen->view()->convertRectTo(screen->table->frame(), nullptr).top(), c.tableTopOnScreen);
    ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

TEST_F(ScrollInsets, HidingTheBarTakesItsInsetBackAndKeepsAScrolledOffset) {
  auto* screen = new ListScreen;
  install(screen);
  auto* nav = screen->navigationController();
  nav->setNavigationBarHidden(true);
  driver->settle();
  EXPECT_EQ(screen->table->contentInset(), (EdgeInsets{0, 0, 49, 0}));
  // The offset goes from -64 to 0 together with the top inset, so the first row stays against the
  // top edge.
  EXPECT_EQ(screen->table->contentOffset(), QPointF(0, 0)) << "an offset resting at the top follows the top";
  nav->setNavigationBarHidden(false);
  driver->settle();
  EXPECT_EQ(screen->table->contentOffset(), QPointF(0, -64));
  // Far from the resting place at -64, so hiding the bar may change the inset but not this offset.
  screen->table->setContentOffset(QPointF(0, 300));
  nav->setNavigationBarHidden(true);
  driver->settle();
  EXPECT_EQ(screen->table->contentInset().top, 0);
  EXPECT_EQ(screen->table->contentOffset(), QPointF(0, 300)) << "a scrolled table stays where the reader left it";
  // A pushed screen that hides the bottom bar gets no bottom inset.
  auto* detail = new ListScreen;
  detail->setHidesBottomBarWhenPushed(true);
  // The bar was hidden above; it has to be back for the pushed screen to get its 64 at the top.
  nav->setNavigationBarHidden(false);
  nav->pushViewController(detail, false);
  driver->settle();
  EXPECT_EQ(detail->table->contentInset(), (EdgeInsets{64, 0, 0, 0}));
  // Turning the adjustment off later gives the insets back.
  detail->setAutomaticallyAdjustsScrollViewInsets(false);
  driver->settle();
  EXPECT_EQ(detail->table->contentInset(), (EdgeInsets{0, 0, 0, 0}));
  // The offset rested at -64, so it follows the top inset back to 0 as it did when the bar was
  // hidden.
  EXPECT_EQ(detail->table->contentOffset(), QPointF(0, 0));
}

}  // namespace
}  // namespace zq::ui::test
