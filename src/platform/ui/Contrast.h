#pragma once
// How far two colours stand apart for reading: the relative luminance of a colour and the
// contrast ratio of two (1 for the same colour, 21 for black on white), as the common
// accessibility rules measure them.
#include <QColor>

class QImage;
class QRect;

namespace zq::ui {

// 0 (black) to 1 (white), of the colour's sRGB components; alpha is not counted.
double relativeLuminance(const QColor& color);
double contrastRatio(const QColor& a, const QColor& b);
// The mean relative luminance of the pixels of `image` inside `rect`, a few of each row and
// column read (a ground's lightness, not its detail); -1 when the rect holds none.
double meanLuminance(const QImage& image, const QRect& rect);
// The ratio between a luminance and a colour (the formula of contrastRatio).
double contrastRatio(double luminance, const QColor& color);

}  // namespace zq::ui
