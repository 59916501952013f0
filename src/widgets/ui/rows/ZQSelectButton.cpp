/*
 * Registers the row art before looking up its two pictures by name, one for the normal state and
 * one for the selected state.
 */
#include "widgets/ui/rows/ZQSelectButton.h"

#include "platform/ui/ImageStore.h"
#include "widgets/ui/rows/ZQRowArt.h"

namespace zq {

ZQSelectButton::ZQSelectButton(const QRectF& frame, QObject* parent) : ui::Button(ui::Button::Type::Custom, parent) {
  registerRowArt();
  setFrame(frame);
  setImage(ui::ImageStore::named(QStringLiteral("choose")), ui::StateNormal);
  setImage(ui::ImageStore::named(QStringLiteral("pitchon")), ui::StateSelected);
}

}  // namespace zq
