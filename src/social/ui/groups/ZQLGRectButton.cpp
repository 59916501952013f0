#include "social/ui/groups/ZQLGRectButton.h"

#include "app/ZQTools.h"
#include "base/ImageAddition.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
const QColor kLGRectButtonTitle(102, 102, 102);
const QColor kLGRectButtonGreen(37, 191, 160);
const QColor kLGRectButtonBorder(79, 79, 79);
}  // namespace

ZQLGRectButton::ZQLGRectButton(QObject* parent) : ui::Button(Type::Custom, parent) {
  setTitleColor(kLGRectButtonTitle, ui::StateNormal);
  setTitleColor(Qt::white, ui::StateSelected);
  setBackgroundImage(zq_createImageWithColor(Qt::white), ui::StateNormal);
  setBackgroundImage(zq_createImageWithColor(kLGRectButtonGreen), ui::StateSelected);
  titleLabel()->setFont(ui::TextMetrics::shared().font(11));
  layer().setBorderColor(kLGRectButtonBorder);
  layer().setBorderWidth(ZQTools::lineWidthBaseDevice());
}

void ZQLGRectButton::setSelected(bool selected) {
  ui::Button::setSelected(selected);
  // The filled green face has no outline.
  layer().setBorderWidth(selected ? 0 : ZQTools::lineWidthBaseDevice());
}

}  // namespace zq
