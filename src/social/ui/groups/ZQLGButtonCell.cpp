/*
 * Lays out one wide button in a grey row without selection and passes its taps to a block that the
 * host may set or replace later.
 */
#include "social/ui/groups/ZQLGButtonCell.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "social/ui/groups/ZQGroupsArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQLGButtonCell::ZQLGButtonCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerGroupsArt();
  setSelectionStyle(SelectionStyle::None);
  contentView()->setBackgroundColor(style::kPageBackground);
  auto* b = new ui::Button(ui::Button::Type::Custom);
  // A margin of 12 on each side: a screen 375 wide gives a button of 351. The width is fixed when
  // the cell is built.
  b->setFrame(QRectF(12, 12, Device::profile().width - 24, 44));
  b->setBackgroundImage(ui::ImageStore::named(QStringLiteral("ensure_button")), ui::StateNormal);
  b->setBackgroundImage(ui::ImageStore::named(QStringLiteral("ensure_click_button")), ui::StateHighlighted);
  b->setBackgroundImage(ui::ImageStore::named(QStringLiteral("ensure_disable_button")), ui::StateDisabled);
  b->setTitleColor(style::kWhite);
  b->addTarget(this, ui::TouchUpInside, [this](ui::Control* sender) {
    // The block is read at the tap, so the latest one runs and an empty one is ignored.
    if (m_actionBlock) m_actionBlock(static_cast<ui::Button*>(sender));
  });
  contentView()->addSubview(b);
  m_joinButton = b;
}

}  // namespace zq
