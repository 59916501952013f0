/*
 * Shows the cards as full-size pages in a horizontal strip and drives their parallax and entrance.
 * The view holds no state of its own: offsets are worked out from the current scroll position, so
 * updateImageDisplay has to be called whenever that changes.
 */
#include "store/ui/boutique/ZQAnimatedCollectionView.h"

#include "store/ui/boutique/ZQAnimatedCollectionCell.h"

namespace zq {

namespace {
ui::CollectionViewFlowLayout cardLayout(const QSizeF& size) {
  ui::CollectionViewFlowLayout layout;
  layout.scrollDirection = ui::CollectionViewFlowLayout::ScrollDirection::Horizontal;
  // With no gaps, one page is exactly one card wide, which paging and the row * width sum below
  // rely on.
  layout.minimumLineSpacing = 0;
  layout.minimumInteritemSpacing = 0;
  layout.itemSize = size;
  return layout;
}
}  // namespace

ZQAnimatedCollectionView::ZQAnimatedCollectionView(const QRectF& frame, QObject* parent)
    : ZQCollectionView(cardLayout(frame.size()), parent) {
  setFrame(frame);
  setPagingEnabled(true);
}

void ZQAnimatedCollectionView::registerCardClass(const QString& reuseIdentifier) {
  const QSizeF size = layout().itemSize;
  registerCellClass(reuseIdentifier, [size](const QString& id) -> ui::CollectionViewCell* {
    return new ZQAnimatedCollectionCell(QRectF(QPointF(0, 0), size), id);
  });
}

void ZQAnimatedCollectionView::updateImageDisplay() {
  const double x = contentOffset().x();
  const double w = frame().width();
  for (ui::CollectionViewCell* cell : visibleCells()) {
    auto* card = qobject_cast<ZQAnimatedCollectionCell*>(cell);
    if (!card) continue;
    const double delta = x - w * indexPathForCell(card).row;
    // At x = 480 and w = 320, row 1 gets -128 and row 2 gets 128, so covers travel at a fifth of
    // the cards' speed.
    card->setImageOffSet(-0.8 * delta);
  }
}

void ZQAnimatedCollectionView::executeAnimationForIndexPath(const ui::IndexPath& indexPath,
                                                            std::function<void()> completion) {
  auto* card = qobject_cast<ZQAnimatedCollectionCell*>(cellForItemAtIndexPath(indexPath));
  // With no card at that path, the completion is not called.
  if (!card) return;
  card->executeAnimationWithCompletion(std::move(completion));
}

}  // namespace zq
