/*
 * Narrows the collection view's hit testing by the position within a page, then asks the subviews
 * from the topmost down.
 */
#include "widgets/ui/segments/ZQCollectionView.h"

#include "platform/foundation/Device.h"

#include <cmath>

namespace zq {

ui::View* ZQCollectionView::hitTest(const QPointF& point, ui::TouchEvent* event) {
  ui::View* hit = ui::CollectionView::hitTest(point, event);
  const long long w = static_cast<long long>(std::ceil(Device::profile().width));
  // `point` is in content coordinates: the bounds' origin is the content offset.
  const long long c = static_cast<long long>(std::ceil(point.x()));
  // With 375-point pages, x 380.2 becomes 381 and then 6, which is refused; 391 becomes 16 and
  // passes. A zero width skips the division.
  const long long m = w == 0 ? c : c % w;
  if (m <= 15) return nullptr;
  const auto subviews = this->subviews();
  for (auto it = subviews.crbegin(); it != subviews.crend(); ++it) {
    ui::View* sub = *it;
    if (ui::View* found = sub->hitTest(sub->convertPointFrom(point, this), event)) return found;
  }
  return hit;
}

}  // namespace zq
