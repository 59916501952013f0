/*
 * Lays a button's title over its image, keeping the heights from the base layout and replacing
 * positions and widths.
 */
#include "reader/framework/ui/views/ZQRAlignCenterButton.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace zq {

ZQRAlignCenterButton::ZQRAlignCenterButton(Type type, QObject* parent) : ui::Button(type, parent) {
  setImageEdgeInsets(ui::EdgeInsets{});
  titleLabel()->setTextAlignment(ui::TextAlignment::Center);
}

void ZQRAlignCenterButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  const double W = bounds().width();
  const double H = bounds().height();
  const double imageH = imageView()->frame().height();
  // Rounded up to whole points: a 21-high image in a 44-high button starts at ceil(11.5) = 12.
  imageView()->setFrame(QRectF(0, std::ceil((H - imageH) / 2), W, imageH));
  const double titleH = titleLabel()->frame().height();
  titleLabel()->setFrame(QRectF(0, std::ceil((H - titleH) / 2), W - 4, titleH));
}

}  // namespace zq
