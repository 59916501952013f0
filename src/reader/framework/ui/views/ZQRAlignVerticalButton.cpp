/*
 * Splits a button's content into an image area and a title area through the two rectangle
 * overrides, leaving the layout itself to the base class.
 */
#include "reader/framework/ui/views/ZQRAlignVerticalButton.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace zq {

ZQRAlignVerticalButton::ZQRAlignVerticalButton(Type type, QObject* parent) : ui::Button(type, parent) {
  titleLabel()->setTextAlignment(ui::TextAlignment::Center);
  imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
}

QRectF ZQRAlignVerticalButton::imageRectForContentRect(const QRectF& contentRect) const {
  // For a content height of 100 the image is 63 high and the title runs from 70 to 100.
  return QRectF(0, 0, contentRect.width(), 0.7 * contentRect.height() - 7);
}

QRectF ZQRAlignVerticalButton::titleRectForContentRect(const QRectF& contentRect) const {
  return QRectF(0, 0.7 * contentRect.height(), contentRect.width(), 0.3 * contentRect.height());
}

}  // namespace zq
