// Geometry stays exact, the tree keeps its order and callbacks, and points convert
// between any two views.
#include "UiTestFixture.h"
#include "platform/foundation/Log.h"
#include "platform/ui/View.h"

#include <QStringList>

namespace zq::ui::test {
namespace {

TEST(ViewGeometry, FramesSurviveEverySetterExactly) {
  const QList<QRectF> frames = {
      {0, 0.5, 375, 0.5},
      {176.5, 311.53125, 93, 44},
      {(375.0 - 3) / 4, 0, (375.0 - 3) / 4, 85},
      {0.1, 0.2, 0.3, 0.7},
      {-12.25, 1e-3, 1000.125, 667},
  };
  for (const QRectF& f : frames) {
    // Each frame is tried in two ways: set on a lone view, and given to the constructor of a child
    // that is then added and laid out.
    View v;
    v.setFrame(f);
    EXPECT_EQ(v.frame(), f);
    EXPECT_EQ(v.bounds().size(), f.size());
    View parent(QRectF(0, 0, 375, 667));
    auto* child = new View(f);
    parent.addSubview(child);
    parent.layoutIfNeeded();
    EXPECT_EQ(child->frame(), f) << "after add and layout";
    // The parent's bounds start at zero, so the child's bounds converted to the parent must equal
    // its frame.
    EXPECT_EQ(child->convertRectTo(child->bounds(), &parent), f);
    const QPointF c = child->center();
    child->setCenter(c);
    EXPECT_EQ(child->frame(), f) << "re-setting the same centre";
  }
}

TEST(ViewGeometry, BoundsOriginShiftsWhatTheViewShows) {
  View parent(QRectF(0, 0, 320, 480));
  auto* content = new View(QRectF(0, 0, 320, 1000));
  parent.addSubview(content);
  // Moving the bounds origin scrolls the content and leaves the parent's own frame alone. A point
  // at y 200 in the content then appears at 200 - 176.5 = 23.5, and the outer origin maps back to
  // y 176.5.
  parent.setBounds(QRectF(0, 176.5, 320, 480));
  EXPECT_EQ(parent.frame(), QRectF(0, 0, 320, 480));
  EXPECT_EQ(content->convertPointTo(QPointF(10, 200), nullptr), QPointF(10, 23.5));
  EXPECT_EQ(parent.convertPointFrom(QPointF(0, 0), nullptr), QPointF(0, 176.5));
}

TEST(ViewGeometry, TransformedFrameIsTheBoundingBoxAboutTheAnchor) {
  View v(QRectF(100, 100, 100, 50));
  v.setTransform(QTransform::fromScale(2, 2));
  // The centre is (150, 125) and the doubled size 200 × 100, so the box starts at 150 - 100 = 50
  // and 125 - 50 = 75. The bounds keep the untransformed size.
  EXPECT_EQ(v.frame(), QRectF(50, 75, 200, 100));
  EXPECT_EQ(v.bounds(), QRectF(0, 0, 100, 50));
  v.setAnchorPoint(QPointF(0, 0));
  EXPECT_EQ(v.center(), QPointF(150, 125)) << "the position stays when the anchor moves";
  // The position (150, 125) now marks the top left corner instead of the middle, so the box starts
  // there.
  EXPECT_EQ(v.frame(), QRectF(150, 125, 200, 100));
  v.setTransform(QTransform());
  EXPECT_EQ(v.frame(), QRectF(150, 125, 100, 50));
}

TEST(ViewGeometry, PointsConvertAcrossWindowsAndTransforms) {
  Window a, b;
  auto* inA = new View(QRectF(10, 20, 100, 100));
  a.addSubview(inA);
  auto* inB = new View(QRectF(200.5, 300, 50, 50));
  // The rotation turns about the view's centre, so (25, 25) still lands on 200.5 + 25 = 225.5 and
  // 300 + 25 = 325.
  inB->setTransform(QTransform().rotate(90));
  b.addSubview(inB);
  const QPointF p(3.25, 7.5);
  const QPointF there = inA->convertPointTo(p, inB);
  // The round trip goes through both windows and the rotation, so a step not undone on the way
  // back would show up here.
  EXPECT_NEAR(inB->convertPointTo(there, inA).x(), p.x(), 1e-9);
  EXPECT_NEAR(inB->convertPointTo(there, inA).y(), p.y(), 1e-9);
  // A point at inB's centre maps to its frame's centre on screen.
  EXPECT_NEAR(inB->convertPointTo(QPointF(25, 25), nullptr).x(), 225.5, 1e-9);
  EXPECT_NEAR(inB->convertPointTo(QPointF(25, 25), nullptr).y(), 325, 1e-9);
}

TEST(ViewGeometry, AutoresizingSharesTheChangeAmongFlexibleParts) {
  // The parent grows by 55 in width and 187 in height. A single flexible part takes the whole
  // change: width 100 + 55 = 155, or left margin 10 + 55 = 65. Two flexible margins share it by
  // their size: 20 above and 480 - 20 - 40 = 420 below, so the top gets 187 * 20 / 440 = 8.5.
  struct Case {
    AutoresizingMask mask;
    QRectF expected;
  };
  // Parent 320 × 480 → 375 × 667; child at (10, 20, 100, 40).
  const Case cases[] = {
      {AutoresizingNone, {10, 20, 100, 40}},
      {FlexibleWidth, {10, 20, 155, 40}},
      {FlexibleLeftMargin, {65, 20, 100, 40}},
      {FlexibleTopMargin | FlexibleBottomMargin, {10, 20 + 187 * 20.0 / 440, 100, 40}},
      {FlexibleWidth | FlexibleHeight, {10, 20, 155, 227}},
  };
  for (const Case& c : cases) {
    View parent(QRectF(0, 0, 320, 480));
    auto* child = new View(QRectF(10, 20, 100, 40));
    child->setAutoresizingMask(c.mask);
    parent.addSubview(child);
    // The mask acts as soon as the parent's frame is set; the child's frame is read without a
    // layout pass.
    parent.setFrame(QRectF(0, 0, 375, 667));
    EXPECT_EQ(child->frame(), c.expected) << "mask " << c.mask;
  }
}

TEST(ViewTree, OrderOperationsAndTagSearch) {
  View root;
  auto* a = new View;
  auto* b = new View;
  auto* c = new View;
  auto* d = new View;
  root.addSubview(a);
  root.addSubview(b);
  root.insertSubviewBelow(c, b);  // a c b
  root.insertSubviewAbove(d, a);  // a d c b
  EXPECT_EQ(root.subviews(), (QList<View*>{a, d, c, b}));
  root.bringSubviewToFront(a);  // d c b a
  root.sendSubviewToBack(b);    // b d c a
  EXPECT_EQ(root.subviews(), (QList<View*>{b, d, c, a}));
  root.insertSubview(a, 0);  // re-inserting only moves it
  EXPECT_EQ(root.subviews(), (QList<View*>{a, b, d, c}));

  // viewWithTag: the receiver first, then depth-first in subview order.
  root.setTag(5);
  auto* deep = new View;
  deep->setTag(7);
  a->addSubview(deep);
  c->setTag(7);
  EXPECT_EQ(root.viewWithTag(5), &root);
  // Both deep and c carry tag 7. The search goes down into a, the first subview, before it reaches
  // c, so deep is found although it lies one level lower.
  EXPECT_EQ(root.viewWithTag(7), deep);
  EXPECT_EQ(root.viewWithTag(99), nullptr);

  // A view cannot contain its ancestor: refused, logged, nothing changes.
  resetMisuseCount();
  a->addSubview(&root);
  EXPECT_EQ(misuseCount(), 1);
  EXPECT_EQ(root.superview(), nullptr);
}

// Writes to a list it does not own, so that list must outlive the view. The "(nil)" suffix tells
// leaving a parent or window from joining one.
class Recorder : public View {
 public:
  explicit Recorder(QStringList* log) : m_log(log) {}
  void willMoveToSuperview(View* s) override { *m_log << (s ? "willMoveToSuperview" : "willMoveToSuperview(nil)"); }
  void didMoveToSuperview() override { *m_log << "didMoveToSuperview"; }
  void willMoveToWindow(Window* w) override { *m_log << (w ? "willMoveToWindow" : "willMoveToWindow(nil)"); }
  void didMoveToWindow() override { *m_log << "didMoveToWindow"; }
  QStringList* m_log;
};

TEST(ViewTree, MoveCallbacksComeInOrderAndRemovalKeepsTheView) {
  QStringList log;
  Window w;
  auto* holder = new View;
  w.addSubview(holder);
  auto* r = new Recorder(&log);
  holder->addSubview(r);
  // Both "will" calls come before both "did" calls, with the superview ahead of the window in each
  // pair. Removal keeps the same order.
  EXPECT_EQ(log, (QStringList{"willMoveToSuperview", "willMoveToWindow", "didMoveToSuperview", "didMoveToWindow"}));
  log.clear();
  r->removeFromSuperview();
  EXPECT_EQ(log, (QStringList{"willMoveToSuperview(nil)", "willMoveToWindow(nil)", "didMoveToSuperview", "didMoveToWindow"}));
  EXPECT_EQ(r->superview(), nullptr);
  EXPECT_EQ(r->window(), nullptr);
  delete r;  // the caller owns a removed view
  EXPECT_TRUE(holder->subviews().isEmpty());
}

TEST(ViewTree, DeletingAViewDetachesItAndItsSubviews) {
  View root;
  auto* mid = new View;
  auto* leaf = new View;
  root.addSubview(mid);
  mid->addSubview(leaf);
  // A QPointer turns null when its object is destroyed, so it can show that leaf died with mid
  // without touching freed memory.
  QPointer<View> watchLeaf(leaf);
  delete mid;
  EXPECT_TRUE(root.subviews().isEmpty());
  EXPECT_TRUE(watchLeaf.isNull());
}

TEST(ViewTree, PropertyBagIsTypedOnRead) {
  View v;
  v.associated().set<int>("badge", 3);
  EXPECT_EQ(v.associated().value<int>("badge"), 3);
  // Reading under another type gives a null pointer instead of a conversion, and a missing key
  // gives the caller's fallback.
  EXPECT_EQ(v.associated().get<QString>("badge"), nullptr);
  EXPECT_EQ(v.associated().value<int>("missing", -1), -1);
}

}  // namespace
}  // namespace zq::ui::test
