#pragma once
// The card pager of the premium picks' picture mode: a horizontally paged collection
// whose every item is as large as the view. It moves the visible covers against the
// swipe (the parallax) and runs a card's panel entrance.
#include <functional>

#include "widgets/ui/segments/ZQCollectionView.h"

namespace zq {

class ZQAnimatedCollectionView : public ZQCollectionView {
 public:
  explicit ZQAnimatedCollectionView(const QRectF& frame, QObject* parent = nullptr);

  // Registers the card class under `reuseIdentifier`, each card built at the item size.
  void registerCardClass(const QString& reuseIdentifier);
  // Every visible card's cover shifted by −0.8 × its distance from its resting offset.
  void updateImageDisplay();
  // The panel entrance of the visible card at `indexPath`; nothing (and no `completion`)
  // when no card shows there.
  void executeAnimationForIndexPath(const ui::IndexPath& indexPath, std::function<void()> completion);
};

}  // namespace zq
