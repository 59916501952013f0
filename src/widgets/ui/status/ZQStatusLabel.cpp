/*
 * Measures the text at the full width with no height limit, then draws it in a rect of that height
 * centred on the bounds, which may reach past them above and below.
 */
#include "widgets/ui/status/ZQStatusLabel.h"

#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

#include <cmath>

namespace zq {

void ZQStatusLabel::drawRect(QPainter& painter, const QRectF&) {
  if (text().isEmpty()) return;
  const QRectF b = bounds();
  // Qt reports -1 for a font sized in pixels, hence the fallback.
  const double size = font().pointSizeF() > 0 ? font().pointSizeF() : style::kCaptionFontSize;
  // A 30 high frame with 13 point text gives 30 / 15.6 = 1.92, so two lines.
  const int fit = std::max(1, int(std::lround(b.height() / (size * 1.2))));
  ui::TextLayoutOptions options;
  options.maxSize = QSizeF(b.width(), std::numeric_limits<double>::infinity());
  options.maxLines = numberOfLines() == 0 ? fit : std::min(numberOfLines(), fit);
  options.lineBreak = lineBreakMode();
  options.overrideParagraphBreak = true;
  const double height = ui::TextMetrics::shared().layout(attributedText(), options).size.height();
  drawTextInRect(painter, QRectF(b.x(), b.y() + (b.height() - height) / 2, b.width(), height));
}

}  // namespace zq
