/*
 * Works out from plain numbers who scrolls next and where the segment bar sits, changing no state
 * of its own.
 */
#include "social/ui/groups/ZQLGScrollLinkage.h"

namespace zq {

ZQLGScrollLinkage::Placement ZQLGScrollLinkage::placeSegmentBar(double outerOffset, double barY,
                                                                double headerMaxY) const {
  // The bar must already have reached the line. At offset 168 with barY 70 and header bottom 212,
  // the result is 64 but not pinned; the next call with barY 64 pins.
  if (barY <= pinLine && outerOffset > 0 && outerOffset >= limit) return Placement{pinLine, true};
  return Placement{headerMaxY - outerOffset + statusBar, false};
}

ZQLGScrollLinkage::Handover ZQLGScrollLinkage::setPagesScrollEnable(bool enable, double pageAreaHeight,
                                                                    double currentContentHeight) const {
  Handover h;
  if (!(pageAreaHeight <= currentContentHeight)) return h;
  h.applies = true;
  h.outerBounces = !enable;
  h.pagesScrollEnabled = enable;
  h.resetPageOffsets = enable;
  return h;
}

ZQLGScrollLinkage::PageScroll ZQLGScrollLinkage::pageDidScroll(double pageOffset, double contentHeight,
                                                               double tableHeight) const {
  PageScroll s;
  s.handBack = pageOffset == 0;
  // Content 1000 high in a table of 500 bounces from offset 495 on.
  s.pageBounces = pageOffset >= contentHeight - 5 - tableHeight;
  return s;
}

}  // namespace zq
