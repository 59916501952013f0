// Controllers: lazy loading and the load hook, the appearance order on push, pop, tab
// switch and modal presentation, queued operations during a slide, the navigation bar's
// item layout, the hidden tab bar's frame changes, and refused misuse.
#include "UiTestFixture.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModalCover.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"

#include <QStringList>

namespace zq::ui::test::controller_test {
namespace {

// Records what controllers report about their life in one shared log, which the tests compare with
// exact sequences. Screens append their load, appearance and destruction entries, and some tests
// add hook and completion entries to place them among the rest. A test installs a container in the
// window, clears the log, performs one operation and moves the clock by hand to reach the middle
// or the end of a slide. Because the log is global, it has to be cleared before each sequence that
// is compared from its start.
QStringList g_log;

// The name doubles as the title, which is how the hooks below identify a controller. Animated
// appearance calls are logged with a trailing "(a)", so a wrong flag breaks the comparison just as
// a wrong order does.
class Screen : public ViewController {
 public:
  explicit Screen(const QString& name) : m_name(name) { setTitle(name); }
  // Logged on destruction, so tests can check when a container lets go of a controller relative to
  // its last appearance call.
  ~Screen() override { g_log << m_name + ".dealloc"; }
  void viewDidLoad() override { g_log << m_name + ".didLoad"; }
  void viewWillAppear(bool a) override { g_log << m_name + ".willAppear" + (a ? "(a)" : ""); }
  void viewDidAppear(bool a) override { g_log << m_name + ".didAppear" + (a ? "(a)" : ""); }
  void viewWillDisappear(bool a) override { g_log << m_name + ".willDisappear" + (a ? "(a)" : ""); }
  void viewDidDisappear(bool a) override { g_log << m_name + ".didDisappear" + (a ? "(a)" : ""); }
  QString m_name;
};

class Controllers : public SteppedUiTest {
 protected:
  void SetUp() override {
    SteppedUiTest::SetUp();
    // Entries left by the previous test's teardown, such as deallocations, would otherwise open
    // this test's log.
    g_log.clear();
    resetMisuseCount();
  }
  void TearDown() override {
    // The root is taken off and deferred work is run while the window and driver still exist.
    ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    SteppedUiTest::TearDown();
  }
  NavigationController* installNav(Screen* rootScreen) {
    auto* nav = new NavigationController(rootScreen);
    ViewController::setRootViewController(window.get(), nav);
    driver->settle();
    // The root screen's own load and first appearance are done by now; dropping them lets tests
    // list just what their operation causes.
    g_log.clear();
    return nav;
  }
};

TEST_F(Controllers, ViewLoadsLazilyOnceAndTheLoadHookRunsAfterTheOutermostLoad) {
  QStringList hooked;
  QObject owner;
  // The number is the log's length when the hook runs, which shows how many loads had finished by
  // then. The lambda holds the list by reference, so it must not run after this scope ends.
  ViewController::addDidLoadHook(&owner, [&](ViewController* vc) { hooked << vc->title() + "@" + QString::number(g_log.size()); });
  class Outer : public Screen {
   public:
    using Screen::Screen;
    Screen* inner = new Screen("inner");
    void viewDidLoad() override {
      Screen::viewDidLoad();
      addChildViewController(inner);
      // Asking for the inner view here loads it in the middle of the outer load, the nesting that
      // makes the inner hook wait.
      view()->addSubview(inner->view());
    }
  };
  auto* outer = new Outer("outer");
  EXPECT_FALSE(outer->isViewLoaded());
  View* v = outer->view();
  // A second request returns the same view and, as the next check shows, logs no second load.
  EXPECT_EQ(outer->view(), v);
  EXPECT_EQ(g_log, (QStringList{"outer.didLoad", "inner.didLoad"}));
  // Both carry 2: the inner hook did not run at 1, right after its own load, yet it still comes
  // before the outer one.
  EXPECT_EQ(hooked, (QStringList{"inner@2", "outer@2"})) << "hooks wait for the outermost load";
  EXPECT_EQ(v->nextResponder(), outer);
  // Never installed in a window, so the test destroys it.
  delete outer;
}

TEST_F(Controllers, AChildsViewPutOnAShownScreenByHandAppearsAndTakenOffDisappears) {
  // A container that shows a child's view only later (after a launch cover): the child
  // appears then, once, with what it holds; navigation controllers send their own calls.
  auto* container = new Screen("container");
  ViewController::setRootViewController(window.get(), container);
  driver->settle();
  auto* child = new Screen("child");
  auto* tab = new NavigationController(new Screen("first"));
  container->addChildViewController(child);
  container->addChildViewController(tab);
  // The load entries turn up after this point, so becoming a child alone does not load a view.
  g_log.clear();
  container->view()->addSubview(child->view());
  // Follows the insertion, which has already sent the appearance; this call must not send a second
  // pair.
  child->didMoveToParentViewController(container);
  container->view()->addSubview(tab->view());
  tab->didMoveToParentViewController(container);
  EXPECT_EQ(g_log, (QStringList{"child.didLoad", "child.willAppear", "child.didAppear", "first.didLoad",
                                "first.willAppear", "first.didAppear"}));
  EXPECT_TRUE(child->isVisible());
  EXPECT_TRUE(tab->topViewController()->isVisible());
  g_log.clear();
  container->view()->addSubview(child->view());  // already there: only reordered
  EXPECT_TRUE(g_log.isEmpty());
  child->view()->removeFromSuperview();
  // Both calls arrive at once, with no need to settle.
  EXPECT_EQ(g_log, (QStringList{"child.willDisappear", "child.didDisappear"}));
  // A push on the shown navigation controller keeps its own order, one call each.
  g_log.clear();
  tab->pushViewController(new Screen("second"), false);
  driver->settle();
  EXPECT_EQ(g_log, (QStringList{"second.didLoad", "first.willDisappear", "second.willAppear", "first.didDisappear",
                                "second.didAppear"}));
  // Nothing is sent for a child put on a screen that is not shown.
  auto* hidden = new Screen("hidden");
  auto* other = new Screen("other");
  hidden->addChildViewController(other);
  g_log.clear();
  // The hidden screen loads first, as its view is asked for before the argument is evaluated.
  hidden->view()->addSubview(other->view());
  EXPECT_EQ(g_log, (QStringList{"hidden.didLoad", "other.didLoad"}));
  delete hidden;
}

TEST_F(Controllers, PushAndPopSendAppearanceInOrderAndThePoppedControllerDiesOnALaterTurn) {
  auto* nav = installNav(new Screen("A"));
  auto* b = new Screen("B");
  bool pushed = false;
  nav->pushViewController(b, true, [&] { pushed = true; });
  // The load and both "will" calls are sent inside the push itself, before the clock moves.
  EXPECT_EQ(g_log, (QStringList{"B.didLoad", "A.willDisappear(a)", "B.willAppear(a)"}));
  driver->advance(150);
  EXPECT_FALSE(pushed) << "the slide takes 0.3 s on the clock";
  // 350 ms in total, past the end of the 300 ms slide.
  driver->advance(200);
  driver->settle();
  EXPECT_TRUE(pushed);
  // Skips the three entries already checked above.
  EXPECT_EQ(g_log.mid(3), (QStringList{"A.didDisappear(a)", "B.didAppear(a)"}));
  EXPECT_EQ(b->navigationController(), nav);
  g_log.clear();
  // A QPointer turns null when its object is destroyed, so the end of the popped controller can be
  // checked without touching freed memory.
  QPointer<ViewController> popped = nav->popViewController(true);
  EXPECT_EQ(popped, b);
  driver->advance(400);
  // The popped screen dies only after both "did" calls, so code handling them can still use it.
  EXPECT_EQ(g_log, (QStringList{"B.willDisappear(a)", "A.willAppear(a)", "B.didDisappear(a)",
                                "A.didAppear(a)", "B.dealloc"}));
  EXPECT_FALSE(popped);
  EXPECT_EQ(misuseCount(), 0);
}

TEST_F(Controllers, OperationsDuringASlideWaitAndADoublePushIsRefused) {
  auto* nav = installNav(new Screen("A"));
  auto* b = new Screen("B");
  auto* c = new Screen("C");
  nav->pushViewController(b, true);
  // The same controller again while its first push is still sliding: counted as a misuse, and the
  // stack gains nothing.
  nav->pushViewController(b, true);
  EXPECT_EQ(misuseCount(), 1);
  // Asking for no animation does not let a push overtake a running slide.
  nav->pushViewController(c, false);
  EXPECT_EQ(nav->topViewController(), b) << "C waits for B's slide";
  driver->advance(350);
  // The root was created inline and no pointer to it was kept, hence the first entry is read back
  // from the stack.
  EXPECT_EQ(nav->viewControllers(), (QList<ViewController*>{nav->viewControllers()[0], b, c}));
  g_log.clear();
  nav->popToRootViewController(false);
  driver->settle();
  // Only the screen leaving the top and the one returning get appearance calls; B, already covered
  // by C, is just destroyed.
  EXPECT_EQ(g_log, (QStringList{"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear", "B.dealloc", "C.dealloc"}));
}

// A prompt over a screen of a tab covers the tab bar below it too; over a screen outside a
// tab controller it covers that screen.
TEST_F(Controllers, AModalCoverReachesOverTheTabBarBelowItsHost) {
  auto* tabs = new TabBarController;
  auto* pushed = new Screen("pushed");
  auto* nav = new NavigationController(new Screen("root"));
  tabs->setViewControllers({nav});
  ViewController::setRootViewController(window.get(), tabs);
  driver->settle();
  nav->pushViewController(pushed, false);
  driver->settle();
  const ModalCover cover = modalCoverFor(pushed);
  // The tab bar lies outside the pushed screen's view, so a cover over both has to live in the tab
  // controller's view.
  ASSERT_EQ(cover.view, tabs->view());
  // Brought into the tab view's coordinates, the ones the cover's frame uses. The cover keeps the
  // host's top and width and differs only in reaching further down.
  const QRectF host = pushed->view()->convertRectTo(pushed->view()->bounds(), tabs->view());
  EXPECT_EQ(cover.frame.top(), host.top());
  EXPECT_EQ(cover.frame.width(), host.width());
  EXPECT_EQ(cover.frame.bottom(), tabs->view()->bounds().bottom());
  const QRectF bar = tabs->tabBar()->convertRectTo(tabs->tabBar()->bounds(), tabs->view());
  if (!tabs->tabBar()->isHidden()) {
    EXPECT_TRUE(cover.frame.contains(bar)) << "the tab bar lies under the cover";
  }

  // No parent at all, so the cover falls back to the screen's own view and bounds.
  Screen alone("alone");
  const ModalCover own = modalCoverFor(&alone);
  EXPECT_EQ(own.view, alone.view());
  EXPECT_EQ(own.frame, alone.view()->bounds());
  // A null host is accepted and gives a cover without a view.
  EXPECT_EQ(modalCoverFor(nullptr).view, nullptr);
}

TEST_F(Controllers, TabSwitchSendsTheFourCallsUnanimatedAndLoadsOnlyTheSelectedTab) {
  auto* tabs = new TabBarController;
  auto* one = new Screen("one");
  auto* two = new Screen("two");
  tabs->setViewControllers({one, two});
  ViewController::setRootViewController(window.get(), tabs);
  driver->settle();
  // The first tab is selected without being asked for, and it alone is loaded.
  EXPECT_TRUE(one->isViewLoaded());
  EXPECT_FALSE(two->isViewLoaded());
  g_log.clear();
  tabs->setSelectedIndex(1);
  // Unlike a push, where the load comes first, the new tab loads only after the old one has been
  // told it will disappear.
  EXPECT_EQ(g_log, (QStringList{"one.willDisappear", "two.didLoad", "two.willAppear", "one.didDisappear", "two.didAppear"}));
  // With two tabs, 7 is out of range: the call is counted as a misuse and the selection stays.
  tabs->setSelectedIndex(7);
  EXPECT_EQ(misuseCount(), 1);
  EXPECT_EQ(tabs->selectedIndex(), 1);
}

TEST_F(Controllers, HiddenTabBarFrameMovesOnceWithAPushThatHidesItAndBackAtThePop) {
  auto* tabs = new TabBarController;
  auto* nav = new NavigationController(new Screen("home"));
  tabs->setViewControllers({nav, new Screen("other")});
  ViewController::setRootViewController(window.get(), tabs);
  tabs->tabBar()->setHidden(true);
  driver->settle();
  QList<std::pair<QRectF, QRectF>> changes;
  QObject owner;
  // Collects old and new frames, so the test sees how often the frame is set as well as where it
  // ends.
  tabs->tabBar()->observeFrame(&owner, [&](const QRectF& o, const QRectF& n) { changes.append({o, n}); });
  // Hidden, but still placed along the bottom of the 375 × 667 window: 667 − 49 = 618.
  EXPECT_EQ(tabs->tabBar()->frame(), QRectF(0, 667 - 49, 375, 49));
  auto* detail = new Screen("detail");
  // Set before the push, which is when the bar's move is decided.
  detail->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(detail, true);
  driver->advance(400);
  nav->popViewController(true);
  driver->advance(400);
  // One change per operation, with no intermediate frames from the slide; asserted because the
  // entries are indexed below.
  ASSERT_EQ(changes.size(), 2);
  // Moved left by one full screen width, along with the outgoing screen, rather than down.
  EXPECT_EQ(changes[0].second, QRectF(-375, 618, 375, 49));
  EXPECT_EQ(changes[1].first, QRectF(-375, 618, 375, 49));
  EXPECT_EQ(changes[1].second, QRectF(0, 618, 375, 49));
}

TEST_F(Controllers, ModalPresentationSlidesUpAndDismissDestroysTheStackAfterItsCalls) {
  auto* nav = installNav(new Screen("home"));
  auto* player = new Screen("player");
  auto* wrapper = new NavigationController(player);
  QStringList order;
  nav->topViewController()->presentViewController(wrapper, true, [&] { order << "presented"; g_log << "completion"; });
  // The frame holds the final position as soon as the call returns; only the presentation frame,
  // checked next, follows the slide.
  EXPECT_EQ(wrapper->view()->frame().y(), 0) << "the model is final at once";
  driver->advance(150);
  EXPECT_GT(wrapper->view()->presentationFrame().y(), 0);
  driver->advance(200);
  // Here the incoming screen is told first, the reverse of a push, and the completion runs after
  // the last appearance call.
  EXPECT_EQ(g_log, (QStringList{"player.didLoad", "player.willAppear(a)", "home.willDisappear(a)", "home.didDisappear(a)",
                                "player.didAppear(a)", "completion"}));
  // Asked for by the home screen, but recorded on the navigation controller that contains it.
  EXPECT_EQ(nav->presentedViewController(), wrapper);
  // A second presentation from the presenter is refused.
  auto* refused = new Screen("x");
  nav->presentViewController(refused, false);
  EXPECT_EQ(misuseCount(), 1);
  delete refused;  // a refused presentation stays its caller's
  g_log.clear();
  // Called on the screen inside the wrapper, yet it takes down the whole presented stack.
  player->dismissViewController(true, [&] { g_log << "completion"; });
  driver->advance(400);
  driver->settle();
  // The completion still finds the player alive; it is destroyed afterwards.
  EXPECT_EQ(g_log, (QStringList{"player.willDisappear(a)", "home.willAppear(a)", "player.didDisappear(a)",
                                "home.didAppear(a)", "completion", "player.dealloc"}));
  EXPECT_FALSE(nav->presentedViewController());
}

TEST_F(Controllers, AppearanceHooksRunAfterTheControllersOwnMethodAndManualForwardingIsRespected) {
  QObject owner;
  ViewController::addAppearanceHook(&owner, [](ViewController* vc, AppearanceEvent e, bool) {
    if (e == AppearanceEvent::DidAppear) g_log << vc->title() + ".hook";
  });
  class Pager : public Screen {
   public:
    using Screen::Screen;
    // The parent takes over the duty of telling its children when they appear.
    bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }
  };
  auto* pager = new Pager("pager");
  auto* page = new Screen("page");
  pager->addChildViewController(page);
  installNav(new Screen("root"));
  auto* nav = qobject_cast<NavigationController*>(ViewController::rootViewController(window.get()));
  nav->pushViewController(pager, false);
  driver->settle();
  // The dot matters: it keeps the entries of "pager." out of the filter.
  EXPECT_EQ(g_log.filter("page."), QStringList()) << "no forwarding when the parent opts out";
  EXPECT_TRUE(g_log.contains("pager.hook"));
  EXPECT_LT(g_log.indexOf("pager.didAppear"), g_log.indexOf("pager.hook"));
  // Begin and end must be paired: begin sends the "will" call, loading the view first if needed,
  // and end sends the "did" call. The hook fires for these manual calls as well.
  page->beginAppearanceTransition(true, false);
  page->endAppearanceTransition();
  EXPECT_EQ(g_log.filter("page."), (QStringList{"page.didLoad", "page.willAppear", "page.didAppear", "page.hook"}));
}

TEST_F(Controllers, NavigationBarPlacesItemsFromTheEdgesAndCentresTheTitleAwayFromThem) {
  auto* rootScreen = new Screen("Title");
  auto* nav = installNav(rootScreen);
  auto* left = new View(QRectF(0, 0, 30, 30));
  auto* right1 = new View(QRectF(0, 0, 40, 30));
  auto* right2 = new View(QRectF(0, 0, 24, 30));
  NavigationItem* item = rootScreen->navigationItem();
  item->setLeftBarButtonItems({new BarButtonItem(left)});
  // Right items are listed from the screen edge inward, so the spacer acts on the first view and
  // the second view sits to its left.
  item->setRightBarButtonItems({BarButtonItem::fixedSpace(-10), new BarButtonItem(right1), new BarButtonItem(right2)});
  driver->settle();
  NavigationBar* bar = nav->navigationBar();
  EXPECT_EQ(bar->frame(), QRectF(0, 20, 375, 44));
  // A margin of 16 from the edge, centred in the 44 high bar: (44 − 30) / 2 = 7.
  EXPECT_EQ(left->frame(), QRectF(16, 7, 30, 30));
  EXPECT_EQ(right1->frame().right(), 375 - 16 + 10) << "a negative spacer moves the next item outward";
  // Neighbours stay 8 apart: the first view spans 329 to 369, so the second ends at 321.
  EXPECT_EQ(right2->frame().right(), right1->frame().left() - 8);
  EXPECT_DOUBLE_EQ(bar->titleFrame().center().x(), 375.0 / 2);
  // A long title is moved and cut to clear the items.
  item->setTitle(QString(40, QChar(0x4e2d)));
  driver->settle();
  // The left item ends at 46 and the second right item starts at 297, so the title must fit
  // between 54 and 289.
  EXPECT_GE(bar->titleFrame().left(), left->frame().right() + 8);
  EXPECT_LE(bar->titleFrame().right(), right2->frame().left() - 8);
  // A pushed controller gets a back button that pops.
  nav->pushViewController(new Screen("Next"), false);
  driver->settle();
  ASSERT_TRUE(bar->backButton());
  // Goes through the driver as a touch would, so the button's own action does the popping.
  ASSERT_TRUE(driver->tap(bar->backButton()));
  driver->advance(400);
  EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(Controllers, BarHideAndShowRequestsDuringASlideAreQueuedInOrder) {
  auto* home = new Screen("home");
  NavigationController* nav = installNav(home);
  NavigationBar* bar = nav->navigationBar();
  bar->setTranslucent(false);  // the content then starts below the bar
  nav->setNavigationBarHidden(true, true);
  nav->setNavigationBarHidden(false, true);
  nav->setNavigationBarHidden(true, true);
  EXPECT_TRUE(nav->isNavigationBarHidden()) << "the getter tells the last request at once";
  // A checkpoint on the clock with an inclusive range for the bar's position. The bar travels
  // between 20 and −44, so the range −43.9 to 19.9 accepts any point under way but neither end.
  struct Step {
    qint64 at;         // ms after the requests
    double barLow, barHigh;  // the bar's presentation y
    bool barHidden;
  } steps[] = {
      {150, -43.9, 19.9, false},  // first slide up, half-way
      {300, -44, -44, false},     // up; the show starts from there
      {450, -43.9, 19.9, false},  // sliding down
      {600, 20, 20, false},       // down, the third request starts
      {1000, -44, -44, true},     // and ends hidden
  };
  qint64 now = 0;
  for (const Step& st : steps) {
    // Checkpoints count from the requests while the driver takes a step, so the difference is
    // passed: 300 after 150 advances by 150.
    driver->advance(st.at - now);
    now = st.at;
    SCOPED_TRACE(st.at);
    const double y = bar->presentationFrame().y();
    EXPECT_GE(y, st.barLow);
    EXPECT_LE(y, st.barHigh);
    // At 300 ms the bar is fully off the screen but not marked hidden, because a show is still
    // waiting; the flag is set only when the last hide has ended.
    EXPECT_EQ(bar->isHidden(), st.barHidden);
  }
  driver->settle();
  EXPECT_FALSE(nav->isNavigationBarAnimating());
  EXPECT_EQ(home->view()->frame().y(), 0) << "the content takes the bar's place";

  nav->setNavigationBarHidden(false, true);
  // Equal to the last request, so no second slide is queued and 400 ms is enough to finish.
  nav->setNavigationBarHidden(false, true);  // repeats change nothing
  driver->advance(400);
  driver->settle();
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->frame().y(), 20);
  // The opaque bar pushes the content below it: 20 + 44 = 64.
  EXPECT_EQ(home->view()->frame().y(), 64);
}

}  // namespace
}  // namespace zq::ui::test::controller_test
