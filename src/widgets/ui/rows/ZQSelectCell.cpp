/*
 * Lays out the row once, from the device's width, and keeps the flag and the button's selected
 * state in step.
 */
#include "widgets/ui/rows/ZQSelectCell.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQRowArt.h"

namespace zq {

ZQSelectCell::ZQSelectCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerRowArt();
  m_label = new ui::Label;
  // On a 375-point device the text runs from 10 to 345, where the 20-point button begins, leaving
  // 10 points free.
  m_label->setFrame(QRectF(10, 0, Device::profile().width - 40, 40));
  m_label->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  contentView()->addSubview(m_label);

  m_button = new ui::Button(ui::Button::Type::Custom);
  m_button->setFrame(QRectF(m_label->frame().right(), 0, 20, 40));
  // Only the selected state gets a picture here.
  m_button->setImage(ui::ImageStore::named(QStringLiteral("check")), ui::StateSelected);
  contentView()->addSubview(m_button);
}

void ZQSelectCell::setSelect(bool on) {
  m_select = on;
  m_button->setSelected(on);
}

}  // namespace zq
