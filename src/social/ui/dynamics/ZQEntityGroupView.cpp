/*
 * Lays six squares out once, at construction, in two rows of three, then hands items down to them
 * and passes a tap back up as the item of the square touched.
 */
#include "social/ui/dynamics/ZQEntityGroupView.h"

#include "platform/foundation/Device.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

QRectF ZQEntityGroupView::squareFrame(int row, int column, double screenWidth) {
  // The 20 is four gaps of 5: at a width of 320, w is 100 and h is 123, so row 1, column 2 starts
  // at (215, 133).
  const double w = (screenWidth - 20) / 3;
  const double h = 1.23 * w;
  return QRectF(5 + column * (w + 5), 5 + row * (h + 5), w, h);
}

ZQEntityGroupView::ZQEntityGroupView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  setBackgroundColor(style::kWhite);
  setUserInteractionEnabled(true);
  const double screen = Device::profile().width;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      auto* square = new ZQEntitySquareView(squareFrame(row, column, screen));
      square->setDelegate(this, this);
      addSubview(square);
      m_squares.append(square);
    }
  }
}

void ZQEntityGroupView::setupEmtityGroupViewWithEntitys(const ZQList<ZQBaseModel>& items) {
  for (int k = 0; k < items.size() && k < m_squares.size(); ++k) {
    m_squares.at(k)->setEntityData(items.at(k));
    m_squares.at(k)->setupEntityData(items.at(k));
  }
}

void ZQEntityGroupView::didTouchEntityFinish(ZQEntitySquareView* square) {
  // The owner pointer turns null when the owner is destroyed, which keeps the raw delegate pointer
  // from being used afterwards.
  if (m_delegate && m_delegateOwner && square) m_delegate->didTouchEntityViewData(square->entityData());
}

}  // namespace zq
