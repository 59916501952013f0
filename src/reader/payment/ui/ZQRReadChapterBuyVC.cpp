/*
 * Builds the buy view once at load and refits it to the bounds on each layout pass, skipping
 * passes that come before it exists.
 */
#include "reader/payment/ui/ZQRReadChapterBuyVC.h"

#include "reader/payment/ui/ZQRReaderBuyCell.h"

namespace zq {

void ZQRReadChapterBuyVC::viewDidLoad() {
  ZQRReadPageVC::viewDidLoad();
  m_buyView = new ZQRReaderBuyCell(view()->bounds());
  view()->addSubview(m_buyView);
}

void ZQRReadChapterBuyVC::viewWillLayoutSubviews() {
  ZQRReadPageVC::viewWillLayoutSubviews();
  if (m_buyView) m_buyView->setFrame(view()->bounds());
}

}  // namespace zq
