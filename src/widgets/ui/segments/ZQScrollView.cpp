#include "widgets/ui/segments/ZQScrollView.h"

#include <cmath>

#include "platform/foundation/Device.h"

namespace zq {

namespace {

constexpr double kEdgeWidth = 15;  // remainders up to this are the page's edge strip

// x (rounded up) within its page of the screen's width (rounded up), with the sign of x:
// points left of the content's origin give a negative remainder.
double remainderInPage(const QPointF& point) {
  const double width = std::ceil(Device::profile().width);
  return std::fmod(std::ceil(point.x()), width);
}

// The topmost subview that takes the touch, else `fallback`.
ui::View* topmostSubview(ui::View* view, const QPointF& point, ui::TouchEvent* event, ui::View* fallback) {
  const auto subviews = view->subviews();
  for (auto it = subviews.crbegin(); it != subviews.crend(); ++it) {
    ui::View* sub = *it;
    const QPointF local = sub->transformToSuperview().inverted().map(point);
    if (ui::View* hit = sub->hitTest(local, event)) return hit;
  }
  return fallback;
}

bool refusesTouches(const ui::View* view) {
  return view->isHidden() || !view->isUserInteractionEnabled() || view->alpha() <= 0.01;
}

}  // namespace

ui::View* ZQScrollView::hitTest(const QPointF& point, ui::TouchEvent* event) {
  // The superview asks every subview; one that is hidden or refuses touches takes none.
  if (refusesTouches(this)) return nullptr;
  ui::View* standard = ui::ScrollView::hitTest(point, event);
  if (remainderInPage(point) <= kEdgeWidth) return nullptr;
  return topmostSubview(this, point, event, standard);
}

ui::View* ZQSlideScrollView::hitTest(const QPointF& point, ui::TouchEvent* event) {
  if (refusesTouches(this) || !pointInside(point, event)) return nullptr;
  ui::View* standard = ui::ScrollView::hitTest(point, event);
  const double width = frame().width();
  const int page = width > 0 ? int(contentOffset().x() / width + 0.5) : 0;
  if (page == 0 && remainderInPage(point) <= kEdgeWidth) return nullptr;
  return topmostSubview(this, point, event, standard);
}

}  // namespace zq
