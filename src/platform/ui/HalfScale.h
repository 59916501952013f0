#pragma once
// A picture shown at half its size each way (the phone's screen, drawn at twice the pixels of
// the desktop window that shows it), computed a part at a time and pixel for pixel as the
// painter's smoothed draw of the whole picture gives it, in a fraction of the painter's time.
#include <QImage>
#include <QRect>

namespace zq::ui {

class HalfScale {
 public:
  // Whether draw() is at hand: the processor has the vector instructions it uses, and it
  // gives what the painter gives on a sample picture (checked once). Without it, the
  // painter's own smoothed draw shows the picture.
  static bool available();
  // Sets the pixels of `out` in `part` (its own pixels, inside it) to what the painter's
  // smoothed draw of all of `in` over all of `out` puts there, `in` being twice as wide and
  // twice as high as `out`. Both are premultiplied ARGB32.
  static void draw(const QImage& in, QImage& out, const QRect& part);
};

}  // namespace zq::ui
