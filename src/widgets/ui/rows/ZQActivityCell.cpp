/*
 * Builds two buttons with provisional frames, then has updateFrame give them their final sizes.
 * Widths come from the screen, not from the cell's bounds, so the row height and the button sizes
 * agree.
 */
#include "widgets/ui/rows/ZQActivityCell.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
// The 18 is the two outer margins of 9 and the 5 is the gap: a 320-point screen gives (320 - 23) /
// 2 = 148.5.
double buttonWidth() { return (Device::profile().width - 18 - 5) / 2; }
}  // namespace

ZQActivityCell::ZQActivityCell(const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent) {
  setFrame(QRectF(0, 0, Device::profile().width, rowHeight()));
  auto* left = new ui::Button(ui::Button::Type::Custom);
  auto* right = new ui::Button(ui::Button::Type::Custom);
  left->setFrame(QRectF(kMargin, kMargin, 100, 50));
  right->setFrame(QRectF(200, kMargin, 100, 50));
  contentView()->addSubview(left);
  contentView()->addSubview(right);
  m_leftButton = left;
  m_rightButton = right;

  updateFrame();
  contentView()->setBackgroundColor(style::kPageBackground);
  setSelectionStyle(SelectionStyle::None);
}

double ZQActivityCell::rowHeight() { return kMargin + buttonWidth() / 2 + kMargin; }

void ZQActivityCell::updateFrame() {
  // The pointers turn null if a button is destroyed elsewhere.
  if (!m_leftButton || !m_rightButton) return;
  const double w = buttonWidth();
  const QRectF left(m_leftButton->frame().topLeft(), QSizeF(w, w / 2));
  m_leftButton->setFrame(left);
  // On that screen the right button starts at 9 + 148.5 + 5 = 162.5 and ends at 311.
  m_rightButton->setFrame(QRectF(left.right() + 5, m_rightButton->frame().y(), w, w / 2));
}

}  // namespace zq
