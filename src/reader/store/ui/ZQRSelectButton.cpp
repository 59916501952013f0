/*
 * A button that shows its selected state through title colour and outline, and adds its title
 * insets to the size it reports to layout.
 */
#include "reader/store/ui/ZQRSelectButton.h"

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
const ui::EdgeInsets kZQRSelectButtonInsets{5, 8, 5, 8};
constexpr double kZQRSelectButtonRadius = 12;
}  // namespace

ZQRSelectButton::ZQRSelectButton(const QString& title, QObject* parent) : ui::Button(ui::Button::Type::Custom, parent) {
  setTitleEdgeInsets(kZQRSelectButtonInsets);
  titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  setTitle(title, ui::StateNormal);
  setTitleColor(zqrColor666666(), ui::StateNormal);
  setTitleColor(zqrColorF39C11(), ui::StateSelected);
  layer().setCornerRadius(kZQRSelectButtonRadius);
}

// The base call switches the state, which picks the title colour set for it in the constructor;
// the outline has no per-state setting, so its width is changed here by hand, 1 when selected and
// 0 otherwise.
void ZQRSelectButton::setSelected(bool selected) {
  ui::Button::setSelected(selected);
  if (selected) {
    layer().setBorderWidth(1);
    layer().setBorderColor(zqrColorF39C11());
  } else {
    layer().setBorderWidth(0);
    setTitleColor(zqrColor666666(), ui::StateNormal);
  }
}

// The same insets that pad the title are added here, so the two must stay in step: an own size of
// 60 by 20 is reported as 76 by 30.
QSizeF ZQRSelectButton::intrinsicContentSize() const {
  const QSizeF own = ui::Button::intrinsicContentSize();
  return QSizeF(own.width() + kZQRSelectButtonInsets.left + kZQRSelectButtonInsets.right,
                own.height() + kZQRSelectButtonInsets.top + kZQRSelectButtonInsets.bottom);
}

}  // namespace zq
