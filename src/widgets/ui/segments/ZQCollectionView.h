#pragma once
// The collection view of the paging screen's pages. A touch whose whole-point x (rounded
// up) lies 15 points or less past the left edge of a page reaches nothing on the pages,
// so the views behind them (the navigation controller's edge swipe) get it.
#include "platform/ui/CollectionView.h"

namespace zq {

class ZQCollectionView : public ui::CollectionView {
 public:
  explicit ZQCollectionView(const ui::CollectionViewFlowLayout& layout = {}, QObject* parent = nullptr)
      : ui::CollectionView(layout, parent) {}

  ui::View* hitTest(const QPointF& point, ui::TouchEvent* event) override;
};

}  // namespace zq
