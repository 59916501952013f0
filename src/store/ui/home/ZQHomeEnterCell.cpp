/*
 * Builds five buttons once and rebinds them to new entities whenever the cell is reused. A touch
 * goes from the button to didTouchButton, which passes on the entity bound at that moment.
 */
#include "store/ui/home/ZQHomeEnterCell.h"

#include "models/ZQEntity.h"
#include "reader/framework/ui/views/ZQRAlignButton.h"
#include "store/ui/ZQStoreArt.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kSideMargin = 10;
constexpr double kButtonHeight = 80;
}  // namespace

ZQHomeEnterCell::ZQHomeEnterCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerStoreArt();
  QPointer<ZQHomeEnterCell> self(this);
  for (int i = 0; i < kButtonCount; ++i) {
    auto* button = new ZQRAlignButton(ui::Button::Type::Custom);
    button->setTitleColor(style::kTextDark, ui::StateNormal);
    QPointer<ZQRAlignButton> weakButton(button);
    // Weak pointers keep the callback harmless if the cell or the button is already gone.
    button->addTarget(this, ui::TouchUpInside, [self, weakButton](ui::Control*) {
      if (self && weakButton) self->didTouchButton(weakButton);
    });
    contentView()->addSubview(button);
    m_buttons.append(button);
  }
}

void ZQHomeEnterCell::bindViewModel(const ZQList<ZQEntity>& entities) {
  // Stops at the shorter of the list and the five buttons.
  for (int i = 0; i < entities.size() && i < kButtonCount; ++i) m_buttons[i]->setEntity(entities.at(i));
}

void ZQHomeEnterCell::didTouchButton(ZQRAlignButton* button) {
  // A button that has not been bound yet has nothing to open, so its touch is dropped.
  if (!button || !button->entity()) return;
  if (ZQHomeEnterCellDelegate* delegate = m_delegate.get()) delegate->homeEnteryCellWithEntity(button->entity());
}

void ZQHomeEnterCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // Five equal buttons share the width less 10 pt on each side, centred vertically.
  const QRectF b = contentView()->bounds();
  // A 375-point width gives (375 - 20) / 5 = 71 points per button; in an 80-point row top is 0.
  const double width = (b.width() - 2 * kSideMargin) / kButtonCount;
  const double top = (b.height() - kButtonHeight) / 2;
  for (int i = 0; i < kButtonCount; ++i)
    m_buttons[i]->setFrame(QRectF(kSideMargin + i * width, top, width, kButtonHeight));
}

}  // namespace zq
