// The order a controller hears on every path that shows or hides it: load, will-appear,
// the layout of its view, did-appear — for the window root, pushes and pops with and
// without animation, modal presentation and dismissal, and a tab switch.
#include "UiTestFixture.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

#include <QStringList>
#include <functional>

namespace zq::ui::test::appearance_test {
namespace {

// Shared by all the screens of a test, so that calls to different controllers land in one
// sequence. Whatever runs a new scenario must clear it first, or earlier messages would mix with
// the new ones.
QStringList g_log;

// Writes each appearance and layout call to the shared log as its name, a dot and the call. The
// expected lists are compared with these strings word for word.
class Screen : public ViewController {
 public:
  explicit Screen(const QString& name) : m_name(name) { setTitle(name); }
  void viewDidLoad() override { g_log << m_name + ".load"; }
  void viewWillAppear(bool) override { g_log << m_name + ".willAppear"; }
  void viewWillLayoutSubviews() override { g_log << m_name + ".willLayout"; }
  void viewDidLayoutSubviews() override { g_log << m_name + ".didLayout"; }
  void viewDidAppear(bool) override {
    // What screens read here: the size their layout gave.
    g_log << m_name + ".didAppear" + (view()->needsLayout() ? "(unlaid)" : "");
  }
  void viewWillDisappear(bool) override { g_log << m_name + ".willDisappear"; }
  void viewDidDisappear(bool) override { g_log << m_name + ".didDisappear"; }
  QString m_name;
};

// Gives each test an empty log and a misuse count of zero, and takes the controllers off the
// window before the base fixture is torn down.
class AppearanceOrder : public SteppedUiTest {
 protected:
  void SetUp() override {
    SteppedUiTest::SetUp();
    g_log.clear();
    resetMisuseCount();
  }
  void TearDown() override {
    // Removing the root makes screens disappear, so the settle that follows lets that work end
    // while the window is still there.
    ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    SteppedUiTest::TearDown();
  }
  // Runs `action`, lets the clock pass the slides, and returns what the screens heard.
  QStringList run(const std::function<void()>& action) {
    // Drops what the preparation logged, so the result holds only what the action itself caused.
    g_log.clear();
    action();
    driver->advance(400);
    driver->settle();
    return g_log;
  }
  // Builds a navigation stack with the first screen at the bottom and shows it in the window. The
  // list must not be empty, because the first element is read unconditionally.
  NavigationController* nav(std::initializer_list<Screen*> stack) {
    auto it = stack.begin();
    auto* n = new NavigationController(*it);
    // The pushes come before the controller is in the window, so covered screens have not loaded
    // their views yet. The pop cases rely on this and expect A.load in the action's log.
    for (++it; it != stack.end(); ++it) n->pushViewController(*it, false);
    ViewController::setRootViewController(window.get(), n);
    // Lets the stack's own appearance calls finish here, so that they do not spill into the action
    // under test.
    driver->settle();
    return n;
  }
};

TEST_F(AppearanceOrder, EveryPathLaysOutBeforeDidAppear) {
  // A case works in two steps: prepare sets up the starting screens and returns the action to be
  // measured. This keeps the setup calls out of the compared log.
  struct Case {
    const char* name;
    std::function<std::function<void()>()> prepare;  // returns the action
    QStringList expected;
  };
  const QList<Case> cases{
      {"window root",
       [this] {
         return [this] { ViewController::setRootViewController(window.get(), new Screen("A")); };
       },
       {"A.load", "A.willAppear", "A.willLayout", "A.didLayout", "A.didAppear"}},
      {"unanimated push",
       [this] {
         auto* n = nav({new Screen("A")});
         return [n] { n->pushViewController(new Screen("B"), false); };
       },
       {"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.willLayout", "B.didLayout", "B.didAppear"}},
      {"animated push",
       [this] {
         auto* n = nav({new Screen("A")});
         // With animation the covered screen's didDisappear comes after the new screen's layout,
         // when the slide has ended. Without animation it comes before that layout.
         return [n] { n->pushViewController(new Screen("B"), true); };
       },
       {"B.load", "A.willDisappear", "B.willAppear", "B.willLayout", "B.didLayout", "A.didDisappear", "B.didAppear"}},
      {"unanimated pop",
       [this] {
         auto* n = nav({new Screen("A"), new Screen("B")});
         return [n] { n->popViewController(false); };
       },
       // A was under B from the start, so it loads only now.
       {"A.load", "B.willDisappear", "A.willAppear", "B.didDisappear", "A.willLayout", "A.didLayout", "A.didAppear"}},
      {"animated pop",
       [this] {
         auto* n = nav({new Screen("A"), new Screen("B")});
         return [n] { n->popViewController(true); };
       },
       {"A.load", "B.willDisappear", "A.willAppear", "A.willLayout", "A.didLayout", "B.didDisappear", "A.didAppear"}},
      {"unanimated modal present",
       [this] {
         auto* n = nav({new Screen("A")});
         // In a modal presentation the new screen's willAppear comes before the old one's
         // willDisappear, the reverse of a push.
         return [n] { n->topViewController()->presentViewController(new Screen("M"), false); };
       },
       {"M.load", "M.willAppear", "A.willDisappear", "A.didDisappear", "M.willLayout", "M.didLayout", "M.didAppear"}},
      {"animated modal present",
       [this] {
         auto* n = nav({new Screen("A")});
         return [n] { n->topViewController()->presentViewController(new Screen("M"), true); };
       },
       {"M.load", "M.willAppear", "A.willDisappear", "M.willLayout", "M.didLayout", "A.didDisappear", "M.didAppear"}},
      {"unanimated modal dismiss",
       [this] {
         auto* n = nav({new Screen("A")});
         auto* m = new Screen("M");
         // M is presented and settled during preparation, so the dismissal log has no load entry
         // for either screen.
         n->topViewController()->presentViewController(m, false);
         driver->settle();
         return [m] { m->dismissViewController(false); };
       },
       {"M.willDisappear", "A.willAppear", "M.didDisappear", "A.willLayout", "A.didLayout", "A.didAppear"}},
      {"animated modal dismiss",
       [this] {
         auto* n = nav({new Screen("A")});
         auto* m = new Screen("M");
         n->topViewController()->presentViewController(m, false);
         driver->settle();
         return [m] { m->dismissViewController(true); };
       },
       {"M.willDisappear", "A.willAppear", "A.willLayout", "A.didLayout", "M.didDisappear", "A.didAppear"}},
      {"tab switch",
       [this] {
         auto* tabs = new TabBarController;
         tabs->setViewControllers({new Screen("one"), new Screen("two")});
         ViewController::setRootViewController(window.get(), tabs);
         driver->settle();
         // The second tab's view is loaded only when it is first selected, hence two.load in the
         // middle of the switch.
         return [tabs] { tabs->setSelectedIndex(1); };
       },
       {"one.willDisappear", "two.load", "two.willAppear", "one.didDisappear", "two.willLayout", "two.didLayout",
        "two.didAppear"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The preparation must be complete before run is called, since run clears the log as its first
    // step.
    const auto action = c.prepare();
    EXPECT_EQ(run(action), c.expected);
    EXPECT_EQ(misuseCount(), 0);
    // Empties the window so that the next case does not start by replacing this one's screens. The
    // messages this causes are dropped by the next run.
    ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

TEST_F(AppearanceOrder, ARootControllerReadsItsLaidOutSubviewsInDidAppear) {
  // A screen that places its subviews in viewDidLayoutSubviews finds them placed in
  // viewDidAppear, on the same turn as the hand-off.
  class Sized : public ViewController {
   public:
    View* panel = nullptr;
    // Starts as an empty rectangle, so the final check fails if viewDidAppear never ran or ran
    // before the panel was placed.
    QRectF seen;
    void viewDidLoad() override {
      panel = new View;
      view()->addSubview(panel);
    }
    // The panel has no size until this runs. Its width follows the view, so the expected 375 also
    // shows that the view had its final width by then.
    void viewDidLayoutSubviews() override { panel->setFrame(QRectF(0, 0, view()->bounds().width(), 120)); }
    void viewDidAppear(bool) override { seen = panel->frame(); }
  };
  auto* vc = new Sized;
  ViewController::setRootViewController(window.get(), vc);
  // Nothing settles or advances the clock before this check, so layout and viewDidAppear must both
  // have happened inside the call that set the root.
  EXPECT_EQ(vc->seen, QRectF(0, 0, 375, 120));
}

}  // namespace
}  // namespace zq::ui::test::appearance_test
