/*
 * Paints a toggle that has to recolour its own outline, because the title colours are set per
 * state while the layer has just one border colour.
 */
#include "social/ui/groups/ZQLGSortButton.h"

#include "app/ZQTools.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
}  // namespace

ZQLGSortButton::ZQLGSortButton(const QRectF& frame, QObject* parent) : ui::Button(Type::Custom, parent) {
  setFrame(frame);
  layer().setBorderColor(style::kTextGrey);
  layer().setBorderWidth(ZQTools::lineWidthBaseDevice());
  titleLabel()->setFont(ui::TextMetrics::shared().font(style::kMiniFontSize));
  setTitleColor(style::kTextGrey, ui::StateNormal);
  setTitleColor(style::kThemeGreen, ui::StateSelected);
}

// The base call switches the title colour; the border follows here, and the constructor's grey
// matches the unselected start.
void ZQLGSortButton::setSelected(bool selected) {
  ui::Button::setSelected(selected);
  layer().setBorderColor(selected ? style::kThemeGreen : style::kTextGrey);
}

}  // namespace zq
