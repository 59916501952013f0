#pragma once
// The store home's banner: the endless carousel with its page dots at the bottom left
// (beginning 20 points from the left edge, their control's bottom 14 above the carousel's)
// that can reload while keeping a chosen page.
#include "widgets/ui/banners/XLCycleScrollView.h"

namespace zq {

class ZQRCycleView : public XLCycleScrollView {
 public:
  static constexpr double kDotsLeft = 20, kDotsBottom = 14;
  using XLCycleScrollView::XLCycleScrollView;

  // Makes `page` current, then reloads every page from the data source.
  void reloadDataWithStopPage(qint64 page);

 protected:
  void layoutSubviews() override;
};

}  // namespace zq
