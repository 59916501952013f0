/*
 * Builds a row from three labels, with the title above the time on the left and a right-aligned
 * figure beside them, and places them again on each layout pass.
 */
#include "pay/ui/ZQTaskHistoryCell.h"

#include "pay/ui/ZQPayStyle.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

ZQTaskHistoryCell::ZQTaskHistoryCell(Style style, const QString& reuseIdentifier) : TableViewCell(style, reuseIdentifier) {
  const ui::TextMetrics& metrics = ui::TextMetrics::shared();
  auto make = [&](double size, const QColor& colour) {
    auto* label = new ui::Label;
    label->setFont(metrics.font(size));
    label->setTextColor(colour);
    contentView()->addSubview(label);
    return label;
  };
  m_title = make(style::kCalloutFontSize, style::kTextBlack);
  m_time = make(style::kCaptionFontSize, style::kTextGrey);
  m_content = make(style::kCaptionFontSize, style::pay::kTaskContent);
  m_content->setTextAlignment(ui::TextAlignment::Right);
  setSelectionStyle(SelectionStyle::None);
}

void ZQTaskHistoryCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const double contentW = 110;
  m_content->setFrame(QRectF(b.width() - 15 - contentW, 0, contentW, b.height()));
  // At a width of 320 the figure starts at 195 and the title is 320 - 30 - 110 - 10 = 170 wide,
  // ending at 185 with a gap of 10. Below 150 the width is held at 0 instead of going negative.
  m_title->setFrame(QRectF(15, 12, std::max(0.0, b.width() - 30 - contentW - 10), 20));
  m_time->setFrame(QRectF(15, 37, std::max(0.0, b.width() - 30 - contentW - 10), 14));
}

}  // namespace zq
