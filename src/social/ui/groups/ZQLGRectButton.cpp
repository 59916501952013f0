/*
 * Sets title colours and background images per state once, in the constructor, and leaves only the
 * border width to be changed with the selection.
 */
#include "social/ui/groups/ZQLGRectButton.h"

#include "app/ZQTools.h"
#include "base/ImageAddition.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
}  // namespace

ZQLGRectButton::ZQLGRectButton(QObject* parent) : ui::Button(Type::Custom, parent) {
  setTitleColor(style::kTextGrey102, ui::StateNormal);
  setTitleColor(style::kWhite, ui::StateSelected);
  setBackgroundImage(zq_createImageWithColor(style::kWhite), ui::StateNormal);
  setBackgroundImage(zq_createImageWithColor(style::kThemeGreen), ui::StateSelected);
  titleLabel()->setFont(ui::TextMetrics::shared().font(style::kMiniFontSize));
  layer().setBorderColor(style::kTextDark);
  layer().setBorderWidth(ZQTools::lineWidthBaseDevice());
}

void ZQLGRectButton::setSelected(bool selected) {
  // The base call switches the title and the face. The border is worked out from the argument
  // alone, so repeating a call gives the same result.
  ui::Button::setSelected(selected);
  // The filled green face has no outline.
  layer().setBorderWidth(selected ? 0 : ZQTools::lineWidthBaseDevice());
}

}  // namespace zq
