/*
 * Draws a group title on the page's background colour, with the title placed from the bottom edge
 * so that extra header height becomes space above it.
 */
#include "pay/ui/ZQMissionSectionHeaderView.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kMissionHeaderSide = 15;
}  // namespace

ZQMissionSectionHeaderView::ZQMissionSectionHeaderView(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewHeaderFooterView(reuseIdentifier, parent) {
  contentView()->setBackgroundColor(style::kPageBackground);
  m_title = new ui::Label;
  m_title->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_title->setTextColor(style::kTextGrey);
  // The width is still zero here; the layout pass gives the title its real one.
  m_title->setFrame(QRectF(kMissionHeaderSide, 0, 0, 13));
  contentView()->addSubview(m_title);
}

void ZQMissionSectionHeaderView::layoutSubviews() {
  ui::TableViewHeaderFooterView::layoutSubviews();
  const QRectF b = bounds();
  // In a view 43 high and 375 wide the title starts at y 20, ends at 33 and is 345 wide, 15 being
  // left free on each side.
  m_title->setFrame(QRectF(kMissionHeaderSide, b.height() - 10 - 13, b.width() - 2 * kMissionHeaderSide, 13));
}

}  // namespace zq
