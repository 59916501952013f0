/*
 * Lays out views as equal pages inside a scroll view and derives a horizontal drag direction.
 * Pages live in one content view, whose constraints make it as long as all pages together; when
 * its bounds change, it passes its size on as the scrollable area. The content view, page list,
 * drag start and direction are all kept in the scroll view's associated storage. Call
 * recordStartDraggingPoint before judeScrollDirection, which otherwise compares with the last
 * recorded point, or with (0, 0) if there is none.
 */
#include "base/ScrollViewLayout.h"

#include <QPointer>

#include "base/ConstraintSteps.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"

namespace zq {

using A = ui::LayoutAttribute;
namespace c = constraints;

namespace {

// Keys into the associated storage; the reader and writer of a value must use the same key and the
// same stored type.
const std::string kContentView = "zq_contentView";
const std::string kSubViews = "zq_scrollViewSubViews";
const std::string kStartPoint = "startDraggingPoint";
const std::string kDirection = "scrollDirection";

// The content view hands its size to the scroll view as the content size.
class ContentView : public ui::View {
 public:
  using ui::View::View;

 protected:
  void boundsSizeChanged(const QSizeF& oldSize) override {
    ui::View::boundsSizeChanged(oldSize);
    // Three horizontal pages in a 320 x 480 scroll view give a content size of 960 x 480. Under
    // any other kind of superview, or none, the cast gives null and nothing is passed on.
    if (auto* scroll = qobject_cast<ui::ScrollView*>(superview())) scroll->setContentSize(bounds().size());
  }
};

// The content view sits at the content's origin (not at the moving bounds origin) and
// is `count` pages long on the paging axis.
void pinContentView(ui::ScrollView* scroll, ui::View* content, bool horizontal, int count) {
  c::makeConstant(content, A::Left, 0);
  c::makeConstant(content, A::Top, 0);
  if (horizontal) {
    c::make(content, A::Height, scroll);
    // The page count is the multiplier on the scroll view's width, so the content view keeps its
    // length in pages when the scroll view is resized.
    auto w = ui::LayoutConstraint::create(content, A::Width, ui::LayoutRelation::Equal, scroll, A::Width, count, 0);
    w->setActive(true);
  } else {
    c::make(content, A::Width, scroll);
    auto h = ui::LayoutConstraint::create(content, A::Height, ui::LayoutRelation::Equal, scroll, A::Height, count, 0);
    h->setActive(true);
  }
}

}  // namespace

ui::View* zq_contentView(ui::ScrollView* scrollView) {
  // The QPointer turns null when the content view is destroyed, so a new one is made then instead
  // of returning a dangling pointer.
  if (const auto* stored = scrollView->associated().get<QPointer<ui::View>>(kContentView); stored && *stored)
    return *stored;
  auto* content = new ContentView;
  scrollView->associated().set(kContentView, QPointer<ui::View>(content));
  scrollView->addSubview(content);
  return content;
}

bool hasZq_contentView(const ui::ScrollView* scrollView) {
  // Unlike zq_contentView, this only looks and does not create the view.
  const auto* stored = scrollView->associated().get<QPointer<ui::View>>(kContentView);
  return stored && *stored;
}

QList<ui::View*> zq_scrollViewSubViews(const ui::ScrollView* scrollView) {
  // Views destroyed since they were stored are left out, so the result can be shorter than the
  // stored list.
  QList<ui::View*> out;
  if (const auto* stored = scrollView->associated().get<QList<QPointer<ui::View>>>(kSubViews))
    for (const auto& v : *stored)
      if (v) out << v.data();
  return out;
}

void setZq_ScrollViewSubViews(ui::ScrollView* scrollView, const QList<ui::View*>& views) {
  QList<QPointer<ui::View>> copy;
  for (ui::View* v : views) copy << QPointer<ui::View>(v);
  // This replaces the stored list and does not extend it: after zq_addHorizontalSubView it holds
  // just the added view, while the content view still holds the earlier pages. Views dropped from
  // the list are not removed from the content view either.
  scrollView->associated().set(kSubViews, copy);
  ui::View* content = zq_contentView(scrollView);
  for (ui::View* v : views)
    if (v && v->superview() != content) content->addSubview(v);
}

void zq_displaySubviewsHorizontal(ui::ScrollView* scrollView, const QList<ui::View*>& views) {
  zq_addContentViewConstraintHorizontal(scrollView, true, views);
}

void zq_displaySubviewsVertical(ui::ScrollView* scrollView, const QList<ui::View*>& views) {
  zq_addContentViewConstraintHorizontal(scrollView, false, views);
}

// Serves both directions despite its name; `horizontal` picks the paging axis.
void zq_addContentViewConstraintHorizontal(ui::ScrollView* scrollView, bool horizontal, const QList<ui::View*>& views) {
  if (!scrollView || views.isEmpty()) return;
  ui::View* content = zq_contentView(scrollView);
  // Puts the pages into the content view before the constraints below refer to them.
  setZq_ScrollViewSubViews(scrollView, views);
  pinContentView(scrollView, content, horizontal, int(views.size()));
  // Chains the pages: the first starts at 0 and each later one at the end of the previous. With a
  // width of 320 the left edges are 0, 320 and 640.
  ui::View* previous = nullptr;
  for (ui::View* v : views) {
    if (horizontal) {
      if (previous) c::make(v, A::Left, previous, A::Right);
      else c::makeConstant(v, A::Left, 0);
    } else {
      if (previous) c::make(v, A::Top, previous, A::Bottom);
      else c::makeConstant(v, A::Top, 0);
    }
    c::make(v, A::Width, scrollView);
    c::make(v, A::Height, scrollView);
    previous = v;
  }
  // The chain fixes the paging axis only; this pass centres the pages on the other one.
  for (ui::View* v : views) {
    if (horizontal) c::update(v, A::CenterY, content, A::CenterY);
    else c::update(v, A::CenterX, content, A::CenterX);
  }
}

void zq_addHorizontalSubView(ui::ScrollView* scrollView, ui::View* view) {
  if (!scrollView || !view) return;
  ui::View* content = zq_contentView(scrollView);
  if (content->subviews().isEmpty()) return;
  // Must be read before the new view is added below, or `last` would be the new view itself and it
  // would be constrained to itself.
  ui::View* last = content->subviews().last();
  setZq_ScrollViewSubViews(scrollView, {view});
  c::update(view, A::Left, last, A::Right);
  c::make(view, A::Width, last);
  c::make(view, A::Height, last);
  c::make(view, A::CenterY, content, A::CenterY);
  // The old length constraint counted the pages without the new one, so the content view is
  // cleared and pinned again: going from two to three pages of 320 takes it from 640 to 960.
  c::clear(content);
  pinContentView(scrollView, content, true, int(content->subviews().size()));
  for (ui::View* v : content->subviews()) c::make(v, A::CenterY, content, A::CenterY);
}

QPointF startDraggingPoint(const ui::ScrollView* scrollView) {
  return scrollView->associated().value<QPointF>(kStartPoint, QPointF(0, 0));
}

void setStartDraggingPoint(ui::ScrollView* scrollView, const QPointF& point) {
  scrollView->associated().set(kStartPoint, point);
}

int scrollDirection(const ui::ScrollView* scrollView) { return scrollView->associated().value<int>(kDirection, 0); }

void setScrollDirection(ui::ScrollView* scrollView, int direction) { scrollView->associated().set(kDirection, direction); }

void recordStartDraggingPoint(ui::ScrollView* scrollView) {
  setStartDraggingPoint(scrollView, scrollView->contentOffset());
}

void judeScrollDirection(ui::ScrollView* scrollView) {
  const double now = scrollView->contentOffset().x();
  const double start = startDraggingPoint(scrollView).x();
  // The offset grows as the finger moves left. From a start of 320, an offset of 400 gives Left
  // and 250 gives Right; at exactly 320 the value of an earlier drag stays.
  if (now > start) setScrollDirection(scrollView, ZQScrollDirectionLeft);
  else if (now < start) setScrollDirection(scrollView, ZQScrollDirectionRight);
}

void zq_addConstraint(ui::View* view, const std::shared_ptr<ui::LayoutConstraint>& constraint) {
  Q_UNUSED(view);
  if (constraint) constraint->setActive(true);
}

void zq_removeConstraint(ui::View* view, const std::shared_ptr<ui::LayoutConstraint>& constraint) {
  Q_UNUSED(view);
  if (constraint) constraint->setActive(false);
}

}  // namespace zq
