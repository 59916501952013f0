#pragma once
// The picture a floor paints a screen into: the view layer's own (72 dots an inch, so a
// point of font size is a point, as in the frames; at 96 the floor's text would be a
// third larger than the screen's), `size` points at `scale` device pixels each.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QImage>
#include <QSizeF>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace zq::bench {

inline QImage floorFrame(const QSizeF& size, double scale, const QColor& fill = Qt::white) {
  QImage image(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)),
               QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(2835);
  image.setDotsPerMeterY(2835);
  image.fill(fill);
  return image;
}

// A picture of the same 72 dots an inch, to measure and lay text out on as the view layer
// does.
inline const QPaintDevice* floorMeasuringDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    return image;
  }();
  return &device;
}

// A line's height as the view layer's labels take it: ascent and descent at the picture's
// 72 dots an inch.
inline double floorLineHeight(const QPainter& p, const QFont& font) {
  const QFontMetricsF m(font, p.device());
  return m.ascent() + m.descent();
}

// Lays `layout` out from (0, 0) in lines of `width`, `spacing` apart, each as high as its
// ascent and descent unrounded (as the view layer's labels take them): the text's height.
inline double floorLayOutLines(QTextLayout& layout, const QTextOption& option, double width, double spacing) {
  layout.setTextOption(option);
  layout.beginLayout();
  double y = 0;
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    if (lines++ > 0) y += spacing;
    line.setPosition(QPointF(0, y));
    y += line.ascent() + line.descent();
  }
  layout.endLayout();
  return y;
}

}  // namespace zq::bench
