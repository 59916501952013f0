#include "pay/ui/ZQMissionSectionHeaderView.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
const QColor kMissionHeaderBackground(238, 238, 238);
const QColor kMissionHeaderTitle(135, 135, 135);
constexpr double kMissionHeaderSide = 15;
}  // namespace

ZQMissionSectionHeaderView::ZQMissionSectionHeaderView(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewHeaderFooterView(reuseIdentifier, parent) {
  contentView()->setBackgroundColor(kMissionHeaderBackground);
  m_title = new ui::Label;
  m_title->setFont(ui::TextMetrics::shared().font(13));
  m_title->setTextColor(kMissionHeaderTitle);
  m_title->setFrame(QRectF(kMissionHeaderSide, 0, 0, 13));
  contentView()->addSubview(m_title);
}

void ZQMissionSectionHeaderView::layoutSubviews() {
  ui::TableViewHeaderFooterView::layoutSubviews();
  const QRectF b = bounds();
  m_title->setFrame(QRectF(kMissionHeaderSide, b.height() - 10 - 13, b.width() - 2 * kMissionHeaderSide, 13));
}

}  // namespace zq
