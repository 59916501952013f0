#include "reader/store/ui/ZQRCycleView.h"

#include "widgets/ui/banners/ZQPageControl.h"

namespace zq {

void ZQRCycleView::reloadDataWithStopPage(qint64 page) {
  setCurrentPage(int(page));
  reloadData();
  // The dots' place depends on how many pages there are now.
  setNeedsLayout();
}

void ZQRCycleView::layoutSubviews() {
  if (ZQPageControl* dots = pageControl()) {
    const QSizeF needed = dots->sizeThatFits(QSizeF());
    QRectF frame = dots->frame();
    frame.moveCenter(QPointF(needed.width() / 2 + kDotsLeft, frame.center().y()));
    frame.moveTop(bounds().height() - kDotsBottom - frame.height());
    dots->setFrame(frame);
  }
  XLCycleScrollView::layoutSubviews();
}

}  // namespace zq
