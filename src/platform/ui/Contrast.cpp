/*
 * Turns colours into luminance and two luminances into a contrast ratio; meanLuminance gives a
 * ground's value for the overload that takes a luminance, once its -1 is ruled out.
 */
#include "platform/ui/Contrast.h"

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace zq::ui {

namespace {
double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
// The larger value goes on top, so argument order does not matter: luminances 0 and 1 give 1.05 /
// 0.05 = 21.
double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }
}  // namespace

double relativeLuminance(const QColor& color) {
  const QColor c = color.toRgb();
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) { return ratio(relativeLuminance(a), relativeLuminance(b)); }

double contrastRatio(double luminance, const QColor& color) { return ratio(luminance, relativeLuminance(color)); }

double meanLuminance(const QImage& image, const QRect& rect) {
  const QRect r = rect.intersected(image.rect());
  if (r.isEmpty()) return -1;
  // About 24 × 6 samples, whatever the scale.
  const int stepX = std::max(1, r.width() / 24), stepY = std::max(1, r.height() / 6);
  double sum = 0;
  int n = 0;
  // Starts half a step in to sample cell centres: width 240 gives step 10 and offsets 5, 15, up to
  // 235.
  for (int y = r.top() + stepY / 2; y <= r.bottom(); y += stepY)
    for (int x = r.left() + stepX / 2; x <= r.right(); x += stepX) {
      sum += relativeLuminance(QColor::fromRgba(image.pixel(x, y)));
      ++n;
    }
  return n ? sum / n : -1;
}

}  // namespace zq::ui
