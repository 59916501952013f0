#include "social/ui/groups/ZQLGSortButton.h"

#include "app/ZQTools.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
const QColor kLGSortButtonGrey(135, 135, 135);
const QColor kLGSortButtonGreen(37, 191, 160);
}  // namespace

ZQLGSortButton::ZQLGSortButton(const QRectF& frame, QObject* parent) : ui::Button(Type::Custom, parent) {
  setFrame(frame);
  layer().setBorderColor(kLGSortButtonGrey);
  layer().setBorderWidth(ZQTools::lineWidthBaseDevice());
  titleLabel()->setFont(ui::TextMetrics::shared().font(11));
  setTitleColor(kLGSortButtonGrey, ui::StateNormal);
  setTitleColor(kLGSortButtonGreen, ui::StateSelected);
}

void ZQLGSortButton::setSelected(bool selected) {
  ui::Button::setSelected(selected);
  layer().setBorderColor(selected ? kLGSortButtonGreen : kLGSortButtonGrey);
}

}  // namespace zq
