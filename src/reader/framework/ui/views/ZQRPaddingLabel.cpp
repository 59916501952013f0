/*
 * Insets the drawn text and enlarges the natural size by the same padding, so text measuring 50 ×
 * 16 asks for 54 × 20 and still gets 50 × 16 to draw in.
 */
#include "reader/framework/ui/views/ZQRPaddingLabel.h"

namespace zq {

void ZQRPaddingLabel::drawTextInRect(QPainter& painter, const QRectF& rect) {
  ui::Label::drawTextInRect(painter, rect.adjusted(kPadding, kPadding, -kPadding, -kPadding));
}

QSizeF ZQRPaddingLabel::intrinsicContentSize() const {
  const QSizeF size = ui::Label::intrinsicContentSize();
  return {size.width() + 2 * kPadding, size.height() + 2 * kPadding};
}

}  // namespace zq
