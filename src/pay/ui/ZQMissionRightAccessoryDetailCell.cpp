/*
 * Adds a right-aligned label to the mission row and gives it the accessory slot that the base
 * class computes for a height of 16. The label is created empty; its text is set through the
 * accessor.
 */
#include "pay/ui/ZQMissionRightAccessoryDetailCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQMissionRightAccessoryDetailCell::ZQMissionRightAccessoryDetailCell(const QString& reuseIdentifier, QObject* parent)
    : ZQMissionCell(reuseIdentifier, parent) {
  m_stateText = new ui::Label;
  m_stateText->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_stateText->setTextAlignment(ui::TextAlignment::Right);
  contentView()->addSubview(m_stateText);
}

void ZQMissionRightAccessoryDetailCell::layoutSubviews() {
  // The base row is laid out first, before its accessory slot is asked for.
  ZQMissionCell::layoutSubviews();
  m_stateText->setFrame(accessoryFrame(16));
}

}  // namespace zq
