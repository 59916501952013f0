#pragma once
// Everything that varies between uses of the scrolling segment view. The view keeps the
// caller's style (shared) and normalises its flags at creation, so the caller sees what
// the view actually does.
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQWidgetStyle.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <memory>

namespace zq {

struct ZQSegmentStyle {
  bool showCover = false;     // a rounded cover behind the selected title
  bool showLine = false;      // a line under the selected title
  bool scaleTitle = false;    // the selected title is drawn at titleBigScale
  bool scrollTitle = true;    // natural widths in a scrolling strip; off: equal slots
  bool segmentViewBounces = true;
  bool gradualChangeTitleColor = false;  // title colours blend with the paging progress
  bool showExtraButton = false;
  bool scrollContentView = true;         // stored for the owner
  bool adjustCoverOrLineWidth = false;   // equal slots: line and cover take the text width
  bool showImage = false;                // titles are laid out with their image
  QString extraBtnBackgroundImageName;   // stored for the owner
  double scrollLineHeight = 2;           // also taken off the title height
  QColor scrollLineColor = style::widgets::kScrollLine;
  // A grey level; only red-green-blue colours blend (see ZQScrollSegmentView).
  QColor coverBackgroundColor = style::widgets::kSegmentCover;
  double coverCornerRadius = 14;
  double coverHeight = 28;
  double titleMargin = 15;               // before, between and after titles when scrolling
  QFont titleFont = ui::TextMetrics::shared().font(style::kSubheadFontSize);
  double titleBigScale = 1.3;
  QColor normalTitleColor = style::widgets::kNormalTitle;
  QColor selectedTitleColor = style::widgets::kSelectedTitle;
  double segmentHeight = 44;             // stored for the owner
  int imagePosition = 0;                 // see ZQTitleView::ImagePosition

  static std::shared_ptr<ZQSegmentStyle> create() { return std::make_shared<ZQSegmentStyle>(); }
};

}  // namespace zq
