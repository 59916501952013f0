// Frame accessors on fractional frames, the view-tree searches, the equal-spacing rows
// and the scroll-view pages, solved by the view layer's constraints.
#include <gtest/gtest.h>

#include "base/ConstraintSteps.h"
#include "base/ViewFrame.h"
#include "base/ScrollViewLayout.h"
#include "base/ViewLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

using namespace zq;

namespace {

using A = ui::LayoutAttribute;

// A 40-point square placed on one axis by constraints, as the callers give their views.
ui::View* square(ui::View* container, A attribute, double at) {
  auto* v = new ui::View;
  container->addSubview(v);
  constraints::makeConstant(v, A::Width, 40);
  constraints::makeConstant(v, A::Height, 40);
  // Ties the attribute to the same attribute of the container, offset by the given distance. The
  // other axis is left open for the spacing functions to fill.
  constraints::make(v, attribute, container, at);
  return v;
}

// A controller stand-in: a responder that is not a view, set as a root view's delegate.
class FakeController : public ui::Responder {};

// Three squares of 40 points in a container 320 wide, each 30 from the top and with no horizontal
// position. The function under test has to supply that position.
class Row : public testing::Test {
 protected:
  Row() {
    container.setFrame(QRectF(0, 0, 320, 100));
    for (int i = 0; i < 3; ++i) buttons << square(&container, A::Top, 30);
  }
  // The layout must run first, because constraints reach the frames only then.
  QList<double> xs() {
    container.layoutIfNeeded();
    QList<double> out;
    for (auto* b : buttons) out << b->frame().x();
    return out;
  }
  ui::View container;
  QList<ui::View*> buttons;
};

TEST(ViewFrame, SettersKeepTheOtherValuesExactly) {
  ui::View view(QRectF(10.25, 10.5, 100.125, 50.75));
  setPositionOffset(&view, QPointF(5, -3));
  EXPECT_EQ(view.frame(), QRectF(15.25, 7.5, 100.125, 50.75));
  // Values that are merely stored are compared exactly. Those that come out of arithmetic on
  // fractions, such as the height below, get the tolerant comparison.
  setZq_width(&view, 33.3);
  EXPECT_EQ(zq_x(&view), 15.25);
  EXPECT_EQ(zq_width(&view), 33.3);
  setSizeDeltaH(&view, 0.1);
  EXPECT_DOUBLE_EQ(zq_height(&view), 50.85);
  EXPECT_EQ(zq_y(&view), 7.5);
  // Setting the centre moves the origin and keeps the width: x becomes 100.1 − 33.3 / 2.
  setZq_centerX(&view, 100.1);
  EXPECT_DOUBLE_EQ(zq_centerX(&view), 100.1);
  EXPECT_DOUBLE_EQ(zq_x(&view), 100.1 - 33.3 / 2);
  setVk_centerY(&view, 20.2);
  setCenterDeltaY(&view, 0.3);
  EXPECT_DOUBLE_EQ(vk_centerY(&view), 20.5);
  EXPECT_DOUBLE_EQ(zq_height(&view), 50.85);
  setOriginX(&view, 0.7);
  setOriginDeltaY(&view, 0.2);
  EXPECT_DOUBLE_EQ(view.frame().x(), 0.7);
  // The earlier centre change left y at 20.5 − 25.425, so after the delta it is −4.725.
  EXPECT_DOUBLE_EQ(view.frame().y(), 20.5 - 50.85 / 2 + 0.2);
}

TEST(ViewFrame, RectangleFunctions) {
  const QRectF r(1.5, 2.5, 10, 20);
  EXPECT_EQ(rectWithSize(r, 3.25, 4.75), QRectF(1.5, 2.5, 3.25, 4.75));
  EXPECT_EQ(rectOffsetX(r, -0.5), QRectF(1, 2.5, 10, 20));
  EXPECT_EQ(rectOffsetY(r, 0.25), QRectF(1.5, 2.75, 10, 20));
  EXPECT_EQ(pointOffsetY(QPointF(1, 2), 0.5), QPointF(1, 2.5));
}

TEST(ViewFrame, ContainedControllerIsNeverTheViewsOwn) {
  // Declared before the views, the controllers are destroyed after them, so the delegate pointers
  // stay valid for as long as the views exist.
  FakeController own, outer;
  ui::View outerRoot, root, child;
  outerRoot.setViewDelegate(&outer);
  root.setViewDelegate(&own);
  // A root view with its own controller, nested in another controller's root. This is the case
  // where skipping the view's own delegate matters.
  auto* r = new ui::View;
  r->setViewDelegate(&own);
  outerRoot.addSubview(r);
  auto* c = new ui::View;
  r->addSubview(c);
  // The search climbs from the child and stops at the nearest ancestor with a controller, so it
  // does not reach the outer one.
  EXPECT_EQ(getContainedViewController(c), &own);
  EXPECT_EQ(getContainedViewController(r), &outer);  // its own controller does not count
  EXPECT_EQ(getContainedViewController(&root), nullptr);
  EXPECT_EQ(getContainedViewController(&child), nullptr);
}

TEST(ViewFrame, SubviewWithClassSearchesDepthFirstInOrder) {
  ui::View top;
  auto* first = new ui::View;
  first->addSubview(new ui::View);
  auto* second = new ui::View;
  auto* deep = new ui::View;
  auto* label = new ui::Label;
  deep->addSubview(label);
  second->addSubview(deep);
  top.addSubview(first);
  top.addSubview(second);
  top.addSubview(new ui::Label);
  // The label two levels down in the second branch wins over the one directly under the top view,
  // because a branch is searched to its end before the next sibling.
  EXPECT_EQ(getSubviewWithClass<ui::Label>(&top), label);
  EXPECT_EQ(getSubviewWithClass<ui::ImageView>(&top), nullptr);
  // The search begins with the view it is given, so asking for the base class returns that view.
  EXPECT_EQ(getSubviewWithClass<ui::View>(&top), &top);
}

TEST(ViewFrame, CoverShadowPathKeepsTheOldBounds) {
  ui::View view(QRectF(0, 0, 60, 80));
  // The shadow path is taken from the bounds at the time of the call. The resize below does not
  // update it, so it stays 60 × 80.
  setupImageCoverShadowWithSetPath(&view);
  view.setFrame(QRectF(0, 0, 100, 100));
  ASSERT_TRUE(view.layer().shadowPath().has_value());
  EXPECT_EQ(view.layer().shadowPath()->boundingRect(), QRectF(0, 0, 60, 80));
  EXPECT_EQ(view.layer().shadowOffset(), QSizeF(0, 3));
  EXPECT_DOUBLE_EQ(view.layer().shadowOpacity(), 0.2);
  // The optional capabilities accept any view.
  startAutoScrollBanner(&view, 3);
  scrollToTop(&view);
  EXPECT_EQ(view.frame(), QRectF(0, 0, 100, 100));
}

TEST_F(Row, EqualGapsOuterOnesIncluded) {
  // The free width is shared by four gaps: (320 − 3 × 40) / 4 = 50, which puts the squares at 50,
  // 140 and 230.
  zq_distributeSpacingHorizontallyWith(&container, buttons);
  EXPECT_EQ(xs(), (QList<double>{50, 140, 230}));
  for (auto* b : buttons) EXPECT_DOUBLE_EQ(b->frame().y(), 30);
  // The spacing follows a later change of the container.
  container.setFrame(QRectF(0, 0, 360, 100));
  container.setNeedsLayout();
  // At 360 wide each gap is (360 − 120) / 4 = 60, and no second call to the spacing function is
  // needed.
  EXPECT_EQ(xs(), (QList<double>{60, 160, 260}));
}

TEST_F(Row, SideOffsetAndFixedSpacing) {
  // The sides are fixed at 20, and the two inner gaps share the rest: (320 − 40 − 120) / 2 = 80.
  zq_distributeSpacingHorizontallyWith(&container, buttons, 20);
  EXPECT_EQ(xs(), (QList<double>{20, 140, 260}));
}

TEST_F(Row, ViewsAsWideAsTheFirstAreSpacedAtTheFirstLayout) {
  // The others take the first one's width by a rule, not a constant: the gaps must count
  // their width before any of them has a frame.
  ui::View row(QRectF(0, 0, 320, 100));
  QList<ui::View*> views = {square(&row, A::Top, 30)};
  for (int i = 0; i < 2; ++i) {
    auto* v = new ui::View;
    row.addSubview(v);
    // Without a constant, the attribute follows the first view's, so this width is known only once
    // the layout has solved it.
    constraints::make(v, A::Width, views.first());
    constraints::make(v, A::Height, views.first());
    constraints::make(v, A::Top, views.first());
    views << v;
  }
  zq_distributeSpacingHorizontallyWith(&row, views, 20);
  row.layoutIfNeeded();
  QList<double> lefts;
  for (auto* v : views) lefts << v->frame().x();
  EXPECT_EQ(lefts, (QList<double>{20, 140, 260}));
}

TEST_F(Row, FixedInnerSpacingCentresTheRow) {
  // The row is 3 × 40 + 2 × 10 = 140 wide, and centring it leaves (320 − 140) / 2 = 90 on the
  // left.
  zq_distributeSpacingHorizontallyWithHSpace(&container, buttons, 10);
  EXPECT_EQ(xs(), (QList<double>{90, 140, 190}));
}

TEST_F(Row, EmptyListAddsNothingAndRepeatedCallsAddSpacers) {
  const auto before = container.subviews().size();
  zq_distributeSpacingHorizontallyWith(&container, {});
  EXPECT_EQ(container.subviews().size(), before);
  zq_distributeSpacingHorizontallyWith(&container, buttons);
  zq_distributeSpacingHorizontallyWith(&container, buttons);
  // Three views need four spacers, and a second call adds four more instead of reusing the first
  // ones. The positions stay the same because both sets ask for equal gaps.
  EXPECT_EQ(container.subviews().size(), before + 8);
  EXPECT_EQ(xs(), (QList<double>{50, 140, 230}));
}

TEST_F(Row, OneViewIsCentred) {
  // A single view gets two equal gaps: (320 − 40) / 2 = 140.
  zq_distributeSpacingHorizontallyWith(&container, {buttons[1]});
  container.layoutIfNeeded();
  EXPECT_DOUBLE_EQ(buttons[1]->frame().x(), 140);
}

}  // namespace

TEST(ColumnLayout, VerticalFormsWithFractionalGaps) {
  ui::View container(QRectF(0, 0, 100, 301));
  QList<ui::View*> views;
  for (int i = 0; i < 3; ++i) views << square(&container, A::Left, 30);
  // The gap is (301 − 120) / 4 = 45.25 and must not be rounded. The last view sits below three
  // gaps and two views, at 215.75.
  zq_distributeSpacingVerticallyWith(&container, views);
  container.layoutIfNeeded();
  EXPECT_DOUBLE_EQ(views[0]->frame().y(), 45.25);
  EXPECT_DOUBLE_EQ(views[2]->frame().y(), 45.25 * 3 + 80);

  ui::View dialog(QRectF(0, 0, 100, 300));
  QList<ui::View*> items;
  for (int i = 0; i < 3; ++i) items << square(&dialog, A::Left, 30);
  // The top and bottom margins are 20 and 40, so the two inner gaps share 300 − 60 − 120 = 120,
  // which is 60 each.
  zq_distributeSpacingVerticallyWith(&dialog, items, 20, 40);
  dialog.layoutIfNeeded();
  EXPECT_DOUBLE_EQ(items[0]->frame().y(), 20);
  EXPECT_DOUBLE_EQ(items[1]->frame().y(), 20 + 40 + 60);
  EXPECT_DOUBLE_EQ(items[2]->frame().y(), 300 - 40 - 40);
}

namespace {

// A scroll view of 320 × 200 with helpers to make pages and lay them out. The pages have no parent
// until one of the display functions takes them.
struct Pager {
  Pager() { scroll.setFrame(QRectF(0, 0, 320, 200)); }
  QList<ui::View*> pages(int n) {
    QList<ui::View*> out;
    for (int i = 0; i < n; ++i) out << new ui::View;
    return out;
  }
  // The second call does work only if the first one left something marked for layout, so frames
  // and content size are read after both have settled.
  void layout() {
    scroll.layoutIfNeeded();
    scroll.layoutIfNeeded();
  }
  ui::ScrollView scroll;
};

}  // namespace

TEST(ScrollViewPages, HorizontalAndVerticalPagesFillTheScrollView) {
  Pager h;
  const auto views = h.pages(3);
  zq_displaySubviewsHorizontal(&h.scroll, views);
  h.layout();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(views[i]->frame(), QRectF(320.0 * i, 0, 320, 200)) << i;
  EXPECT_EQ(h.scroll.contentSize(), QSizeF(960, 200));
  // Scrolling moves the bounds origin, not the pages.
  h.scroll.setContentOffset(QPointF(320, 0));
  // Forces a new layout at the scrolled offset. Page 2 staying at 640 shows that the pages are not
  // tied to the visible origin.
  h.scroll.setNeedsLayout();
  h.layout();
  EXPECT_EQ(views[2]->frame().x(), 640);

  auto* extra = new ui::View;
  zq_addHorizontalSubView(&h.scroll, extra);
  h.layout();
  // The new page follows the last one at 3 × 320 = 960, and the content grows by one page width.
  EXPECT_EQ(extra->frame(), QRectF(960, 0, 320, 200));
  EXPECT_EQ(h.scroll.contentSize(), QSizeF(1280, 200));
  // Only the page added through zq_addHorizontalSubView is listed, not the three passed to
  // zq_displaySubviewsHorizontal.
  EXPECT_EQ(zq_scrollViewSubViews(&h.scroll), QList<ui::View*>{extra});

  Pager v;
  const auto stacked = v.pages(3);
  zq_displaySubviewsVertical(&v.scroll, stacked);
  v.layout();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stacked[i]->frame(), QRectF(0, 200.0 * i, 320, 200)) << i;
  EXPECT_EQ(v.scroll.contentSize(), QSizeF(320, 600));
}

TEST(ScrollViewPages, EmptyListMakesNoContentView) {
  Pager p;
  zq_displaySubviewsHorizontal(&p.scroll, {});
  // The content view is made only when there is something to put in it, so an empty call leaves
  // the scroll view untouched.
  EXPECT_FALSE(hasZq_contentView(&p.scroll));
  EXPECT_TRUE(p.scroll.subviews().isEmpty());
}

TEST(ScrollDirection, ComparesHorizontalOffsetWithTheDragStart) {
  ui::ScrollView scroll;
  scroll.setFrame(QRectF(0, 0, 100, 100));
  scroll.setContentSize(QSizeF(1000, 1000));
  scroll.setContentOffset(QPointF(100, 0));
  recordStartDraggingPoint(&scroll);
  // The offset falls from 100 to 60, which reads as a move to the right. The vertical change of 50
  // is there to show that it is ignored.
  scroll.setContentOffset(QPointF(60, 50));
  judeScrollDirection(&scroll);
  EXPECT_EQ(scrollDirection(&scroll), ZQScrollDirectionRight);
  scroll.setContentOffset(QPointF(100, 0));
  judeScrollDirection(&scroll);  // equal: unchanged
  EXPECT_EQ(scrollDirection(&scroll), ZQScrollDirectionRight);

  ui::ScrollView fresh;
  fresh.setFrame(QRectF(0, 0, 100, 100));
  fresh.setContentSize(QSizeF(1000, 100));
  // Measured from 0, an offset of 30 is an increase, which reads as a move to the left.
  fresh.setContentOffset(QPointF(30, 0));
  judeScrollDirection(&fresh);  // no recorded start: compared with 0
  EXPECT_EQ(scrollDirection(&fresh), ZQScrollDirectionLeft);
}
