#pragma once
// The rules by which a group's outer scroll view (header and page area) and the current
// page's table share one vertical drag: the outer view moves first and carries the
// segment bar with the header; at the pin threshold the bar pins under the navigation bar
// and the page table scrolls by itself; a page table back at its top hands the drag back.
// Plain values in, plain values out; the screen applies them to its views.
namespace zq {

struct ZQLGScrollLinkage {
  double limit = 168;     // outer offset at which the bar pins
  double pinLine = 64;    // the bar's y when pinned
  double statusBar = 20;  // the outer view starts below the status bar

  struct Placement {
    double barY = 0;
    bool pagesScroll = false;  // the pages take over (else the outer view keeps scrolling)
  };
  // Where the segment bar goes for an outer offset, from its current y and the header's
  // bottom edge in the outer view.
  Placement placeSegmentBar(double outerOffset, double barY, double headerMaxY) const;

  struct Handover {
    bool applies = false;       // a page shorter than the page area changes nothing
    bool outerBounces = true;
    bool pagesScrollEnabled = false;
    bool resetPageOffsets = false;  // every page table to (0, 0.5)
  };
  Handover setPagesScrollEnable(bool enable, double pageAreaHeight, double currentContentHeight) const;

  struct PageScroll {
    bool handBack = false;    // every page table to its top, scrolling off; outer bounce on
    bool pageBounces = false; // only near the bottom, for the next page's pull-up
  };
  PageScroll pageDidScroll(double pageOffset, double contentHeight, double tableHeight) const;
};

}  // namespace zq
