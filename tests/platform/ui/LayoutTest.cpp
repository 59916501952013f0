// When layout runs, what marks a view, and the order of a pass.
#include "UiTestFixture.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ViewController.h"

#include <QCoreApplication>

#include <QStringList>

namespace zq::ui::test {
namespace {

// Writes its name at each layout and then runs an optional hook. The name goes in first, so the
// log keeps the order in which layouts started, whatever the hook does. Hooks capture the test's
// locals by reference and must not run after the test body has ended.
class Logged : public View {
 public:
  Logged(const QString& name, QStringList* log) : m_name(name), m_log(log) {}
  void layoutSubviews() override {
    *m_log << m_name;
    if (onLayout) onLayout();
  }
  std::function<void()> onLayout;
  QString m_name;
  QStringList* m_log;
};

using Layout = UiTest;

TEST_F(Layout, RunsAtTheEndOfTheTurnTopDownWithFramesBeforeChildren) {
  QStringList log;
  auto* parent = new Logged("parent", &log);
  auto* child = new Logged("child", &log);
  parent->addSubview(child);
  double childWidthSeen = -1;
  // The parent sets the child's frame during its own layout. The child must see that width in the
  // same pass, which works only if the pass goes from the top down.
  parent->onLayout = [&] { child->setFrame(QRectF(0, 0, parent->bounds().width() / 2, 10)); };
  child->onLayout = [&] { childWidthSeen = child->bounds().width(); };
  parent->setFrame(QRectF(0, 0, 311.53125, 100));
  root->addSubview(parent);
  EXPECT_TRUE(log.isEmpty()) << "nothing runs inside the turn";
  driver->settle();
  EXPECT_EQ(log, (QStringList{"parent", "child"}));
  // 311.53125 and its half are exact in binary, so plain equality is right here and would expose
  // any rounding of frames to whole points or pixels.
  EXPECT_EQ(childWidthSeen, 311.53125 / 2);
}

TEST_F(Layout, SizeMarksOriginDoesNotAndSubviewChangesMarkTheSuperview) {
  QStringList log;
  auto* v = new Logged("v", &log);
  v->setFrame(QRectF(0, 0, 100, 100));
  root->addSubview(v);
  driver->settle();
  log.clear();

  // The position changes while the size stays at 100 by 100, so no mark is expected.
  v->setFrame(QRectF(50, 60, 100, 100));
  driver->settle();
  EXPECT_TRUE(log.isEmpty()) << "moving does not lay out";

  // Half a point more height is already a change of size and marks the view.
  v->setFrame(QRectF(50, 60, 100, 100.5));
  driver->settle();
  EXPECT_EQ(log, QStringList{"v"});

  log.clear();
  // A plain View logs nothing, so the entries below come from v alone: both adding and removing a
  // subview mark the superview.
  auto* sub = new View;
  v->addSubview(sub);
  driver->settle();
  EXPECT_EQ(log, QStringList{"v"});
  log.clear();
  sub->removeFromSuperview();
  delete sub;
  driver->settle();
  EXPECT_EQ(log, QStringList{"v"});
}

// A tree walked with nothing left to lay out is not walked again until a view is marked;
// every mark made since is still found, also one made during a walk or deep in the tree.
TEST_F(Layout, LayingOutAgainFindsEveryMarkMadeSinceTheLastWalk) {
  QStringList log;
  auto* a = new Logged("a", &log);
  auto* b = new Logged("b", &log);
  auto* c = new Logged("c", &log);
  a->addSubview(b);
  b->addSubview(c);
  root->addSubview(a);
  driver->settle();
  log.clear();
  root->layoutIfNeeded();
  EXPECT_TRUE(log.isEmpty());

  // The mark sits on the deepest view while the walk starts at root. It has to be found through a
  // and b, neither of which is laid out again.
  c->setNeedsLayout();
  root->layoutIfNeeded();
  EXPECT_EQ(log, QStringList{"c"});

  // A layout that marks a view the walk has passed leaves that mark for the next walk.
  log.clear();
  // a has already been passed when b marks it, so its mark must survive this walk and be picked up
  // by the next one.
  b->onLayout = [&] { a->setNeedsLayout(); };
  b->setNeedsLayout();
  root->layoutIfNeeded();
  EXPECT_EQ(log, QStringList{"b"});
  // The hook is taken away so that a further layout of b could not mark a once more.
  b->onLayout = nullptr;
  root->layoutIfNeeded();
  // The log was not cleared: "b" is from the previous walk and "a" from this one.
  EXPECT_EQ(log, (QStringList{"b", "a"}));

  // A view added deep in the tree is laid out with its new superview.
  log.clear();
  // Adding marks the new superview too, so c is laid out again ahead of d. The second call below
  // finds no marks and adds nothing.
  c->addSubview(new Logged("d", &log));
  root->layoutIfNeeded();
  EXPECT_EQ(log, (QStringList{"c", "d"}));
  root->layoutIfNeeded();
  EXPECT_EQ(log, (QStringList{"c", "d"}));
}

TEST_F(Layout, AViewThatMarksItselfAgainWaitsForTheNextTurn) {
  QStringList log;
  auto* v = new Logged("v", &log);
  int remarks = 2;
  v->onLayout = [&] {
    // The counter is 2 and then 1 for the first two layouts, which mark the view again; the third
    // finds 0 and does not. That makes three layouts in all.
    if (remarks-- > 0) v->setNeedsLayout();
  };
  root->addSubview(v);
  // Posted events are sent by hand to see the turns one by one. settle() would run through to the
  // end and hide that each turn holds a single layout.
  QCoreApplication::sendPostedEvents();  // one turn
  EXPECT_EQ(log.size(), 1);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(log.size(), 2);
  driver->settle();
  EXPECT_EQ(log.size(), 3);
}

TEST_F(Layout, ViewsOutsideAWindowLayOutOnlyWhenAsked) {
  QStringList log;
  Logged detached("detached", &log);
  detached.setFrame(QRectF(0, 0, 10, 10));
  // The view is marked but in no window, so settling does not reach it; the mark waits until
  // layoutIfNeeded() is called on the view itself.
  detached.setNeedsLayout();
  driver->settle();
  EXPECT_TRUE(log.isEmpty());
  detached.layoutIfNeeded();
  EXPECT_EQ(log, QStringList{"detached"});
  detached.layoutIfNeeded();
  EXPECT_EQ(log.size(), 1) << "not marked any more";
}

TEST_F(Layout, ALayoutThatRemovesOrDeletesViewsOfThePassSkipsThem) {
  // The first child's layout deletes one sibling and moves another away: the pass lays out
  // only the views still under the parent.
  QStringList log;
  Logged parent("parent", &log);
  auto* first = new Logged("first", &log);
  auto* deleted = new Logged("deleted", &log);
  auto* moved = new Logged("moved", &log);
  auto* last = new Logged("last", &log);
  for (View* v : {static_cast<View*>(first), static_cast<View*>(deleted), static_cast<View*>(moved),
                  static_cast<View*>(last)})
    parent.addSubview(v);
  Logged elsewhere("elsewhere", &log);
  first->onLayout = [&] {
    // The pass is still going through the parent's children when this one is deleted, so it must
    // not touch views it noted earlier without checking them. The moved view is missing from the
    // log because nobody asks elsewhere to lay out.
    delete deleted;
    elsewhere.addSubview(moved);
  };
  parent.layoutIfNeeded();
  EXPECT_EQ(log, (QStringList{"parent", "first", "last"}));
}

TEST_F(Layout, SizeToFitUsesSizeThatFits) {
  class Fixed : public View {
   public:
    QSizeF sizeThatFits(const QSizeF&) const override { return {176.5, 44}; }
  };
  Fixed f;
  f.setFrame(QRectF(3, 4, 0, 0));
  f.sizeToFit();
  // The origin (3, 4) stays and the size is taken as given, fraction included.
  EXPECT_EQ(f.frame(), QRectF(3, 4, 176.5, 44));
}

TEST_F(Layout, TheControllerHearsAroundItsViewsLayout) {
  QStringList log;
  class Controller : public ViewController {
   public:
    explicit Controller(QStringList* log) : m_log(log) {}
    void viewWillLayoutSubviews() override { *m_log << "will"; }
    void viewDidLayoutSubviews() override { *m_log << "did"; }
    QStringList* m_log;
  } controller(&log);
  auto* v = new Logged("layoutSubviews", &log);
  auto* child = new Logged("child", &log);
  v->addSubview(child);
  v->setViewDelegate(&controller);
  root->addSubview(v);
  driver->settle();
  // "did" comes right after the view's own layoutSubviews and before the children are laid out, so
  // a controller must not expect finished grandchildren at that point.
  EXPECT_EQ(log, (QStringList{"will", "layoutSubviews", "did", "child"}));
  EXPECT_EQ(v->nextResponder(), &controller);
  // The controller is a local and dies with this scope while v stays in root, so the link has to
  // be cut first.
  v->setViewDelegate(nullptr);
}

using SteppedLayout = SteppedUiTest;

TEST_F(SteppedLayout, ALayoutPassInsideAnAnimationAnimatesWhatItMoves) {
  QStringList log;
  auto* parent = new Logged("parent", &log);
  auto* child = new View;
  parent->addSubview(child);
  bool wide = false;
  parent->onLayout = [&] { child->setFrame(QRectF(0, 0, wide ? 200 : 100, 10)); };
  parent->setFrame(QRectF(0, 0, 300, 300));
  root->addSubview(parent);
  // Settling first fixes the starting width of 100 outside any animation.
  driver->settle();
  wide = true;
  parent->setNeedsLayout();
  // The pass has to run inside the block for its frame changes to be animated; left to the end of
  // the turn, it would happen after the block had returned.
  Animator::animate(1.0, 0, AnimationOptions{AnimationCurve::Linear}, [&] { parent->layoutIfNeeded(); });
  EXPECT_EQ(child->frame().width(), 200) << "the model changes at once";
  driver->advance(500);
  // Half of a one-second linear animation: 100 + (200 − 100) × 0.5 = 150. The further 600 ms go
  // past the end, where the shown frame meets the model.
  EXPECT_NEAR(child->presentationFrame().width(), 150, 1e-6);
  driver->advance(600);
  EXPECT_EQ(child->presentationFrame().width(), 200);
}

}  // namespace
}  // namespace zq::ui::test
