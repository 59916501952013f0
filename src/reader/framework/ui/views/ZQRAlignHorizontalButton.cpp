/*
 * Places a button's title row under its image, overriding the positions from the base layout.
 */
#include "reader/framework/ui/views/ZQRAlignHorizontalButton.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace zq {

ZQRAlignHorizontalButton::ZQRAlignHorizontalButton(Type type, QObject* parent) : ui::Button(type, parent) {}

void ZQRAlignHorizontalButton::setInnerSpace(double space) {
  m_innerSpace = space;
  // The space is read during layout, so a new value needs another pass to show.
  setNeedsLayout();
}

void ZQRAlignHorizontalButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  const double W = bounds().width();
  const QSizeF image = imageView()->frame().size();
  // Truncated in single precision, as the layout has always placed it.
  const double x = double(std::trunc(float((W - image.width()) / 2)));
  // A 24-wide image in a 75-wide button gets x = 25, from 25.5.
  imageView()->setFrame(QRectF(x, 5, image.width(), image.height()));
  titleLabel()->setFrame(QRectF(0, imageView()->frame().bottom() + m_innerSpace, W, 20));
}

}  // namespace zq
