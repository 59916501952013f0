#pragma once
// Images made from colours and small drawings: solid and elliptical colour images,
// sampling a pixel, grey copies, a watermark, a framed circle and view captures.
#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "platform/ui/Image.h"

namespace zq::ui {
class View;
}

namespace zq {

// (The 1 × 1 point colour image is zq::imageWithColor of platform/image/ImageCodec.h,
// and zq_createImageWithColor of ImageAddition.h as an image of the view layer.)
// `size` at scale 1 holding the ellipse inscribed in it in the colour, transparent around.
ui::Image imageWithColor(const QColor& color, const QSizeF& size);
// The colour (straight, not premultiplied) of the pixel at `pixel`, or nothing outside.
std::optional<QColor> colorAtPoint(const ui::Image& image, const QPointF& pixel);
// The colour at `point` in points, or nothing outside [0, width) × [0, height).
std::optional<QColor> colorAtPixel(const ui::Image& image, const QPointF& point);
bool hasAlphaChannel(const ui::Image& image);
// 8-bit grey copy (see grayScale).
ui::Image covertToGrayImageFromImage(const ui::Image& image);

// The named background with the named logo at a fifth of its size in the bottom-right
// corner, 5 points in; null when the background is not known.
ui::Image waterImageWithBg(const QString& background, const QString& logo);
// The named image cut to a circle inside a ring of `borderWidth` in the colour.
ui::Image circleImageWithName(const QString& name, double borderWidth, const QColor& borderColor);
// A picture of the view at scale 1.
ui::Image captureWithView(ui::View* view);

}  // namespace zq
