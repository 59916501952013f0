/*
 * Builds a header row from an orange mark, a title label and a grey bottom line, and places all
 * three by hand in the layout pass.
 */
#include "social/ui/comments/ZQSeparateTitleHeadCell.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQSeparateTitleHeadCell::ZQSeparateTitleHeadCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  contentView()->setBackgroundColor(style::kWhite);
  m_separateLine = new ui::View;
  m_separateLine->setBackgroundColor(style::kPageBackground);
  addSubview(m_separateLine);
  m_rectView = new ui::View;
  m_rectView->setBackgroundColor(style::kOrange);
  contentView()->addSubview(m_rectView);
  m_titleHeadLabel = new ui::Label;
  m_titleHeadLabel->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_titleHeadLabel->setTextColor(style::kTextBlack);
  contentView()->addSubview(m_titleHeadLabel);
}

void ZQSeparateTitleHeadCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The grey line runs along the bottom over the row's own separator.
  m_separateLine->setFrame(QRectF(0, bounds().height() - 1, bounds().width(), 1));
  bringSubviewToFront(m_separateLine);
  const QRectF b = contentView()->bounds();
  const double mid = b.height() / 2;
  // With a content view 45 high, mid is 22.5: the mark spans 15.5 to 29.5 and the title 12.5 to
  // 32.5, so both share one centre.
  m_rectView->setFrame(QRectF(12, mid - 7, 3, 14));
  // The 34 is 22 on the left plus 12 on the right; a narrower cell gives width 0 rather than a
  // negative one.
  m_titleHeadLabel->setFrame(QRectF(22, mid - 10, std::max(0.0, b.width() - 34), 20));
}

}  // namespace zq
