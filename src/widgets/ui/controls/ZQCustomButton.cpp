/*
 * Divides the content rectangle between image and title through the two rect overrides: at a
 * content height of 100 the image is 80 high and the title strip starts at 88.
 */
#include "widgets/ui/controls/ZQCustomButton.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace zq {

ZQCustomButton::ZQCustomButton(QObject* parent) : Button(Type::Custom, parent) {
  imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
  titleLabel()->setTextAlignment(ui::TextAlignment::Center);
  setAdjustsImageWhenHighlighted(false);
}

QRectF ZQCustomButton::imageRectForContentRect(const QRectF& c) const {
  return QRectF(c.x(), 0, c.width(), c.height() * 0.8);
}

QRectF ZQCustomButton::titleRectForContentRect(const QRectF& c) const {
  return QRectF(c.x(), c.height() * 0.8 + 8, c.width(), c.height() * 0.2);
}

}  // namespace zq
