/*
 * Builds small images by painting into a transparent premultiplied buffer, and reads single
 * colours out of existing ones. The drawing functions size the buffer in whole pixels, paint in
 * points, end the painter and then wrap the buffer with the scale it was painted at. Nothing is
 * kept between calls, and a missing main source image gives a null result.
 */
#include "base/ImageColor.h"

#include <QPainter>
#include <QPainterPath>

#include "base/ImageBlur.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/View.h"

namespace zq {

ui::Image imageWithColor(const QColor& color, const QSizeF& size) {
  // Rounded up and at least one pixel a side, so 10.2 × 0 gives an 11 × 1 buffer; the ellipse
  // itself keeps the unrounded size.
  const QSize pixels(std::max(1, int(std::ceil(size.width()))), std::max(1, int(std::ceil(size.height()))));
  QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(QRectF(QPointF(0, 0), size));
  painter.end();
  return ui::Image(out, 1);
}

// Indexes the stored pixels directly, ignoring scale and orientation, unlike colorAtPixel.
// Fractions are cut off: x = 2.9 reads column 2.
std::optional<QColor> colorAtPoint(const ui::Image& image, const QPointF& pixel) {
  if (image.isNull()) return std::nullopt;
  const QImage& pixels = image.pixels();
  if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= pixels.width() || pixel.y() >= pixels.height())
    return std::nullopt;
  return pixels.pixelColor(int(pixel.x()), int(pixel.y())).toRgb();
}

std::optional<QColor> colorAtPixel(const ui::Image& image, const QPointF& point) {
  if (image.isNull()) return std::nullopt;
  const QSizeF size = image.size();
  // Written as a negated "inside" test so that a NaN coordinate is rejected too.
  if (!(point.x() >= 0 && point.y() >= 0 && point.x() < size.width() && point.y() < size.height()))
    return std::nullopt;
  const QImage upright = image.uprightPixels();
  // The clamp keeps the index in the last column should the product round up to the width.
  const int x = std::min(int(point.x() * image.scale()), upright.width() - 1);
  const int y = std::min(int(point.y() * image.scale()), upright.height() - 1);
  return upright.pixelColor(x, y).toRgb();
}

// Tells whether the pixel format carries alpha, not whether some pixel is actually transparent.
bool hasAlphaChannel(const ui::Image& image) { return !image.isNull() && image.pixels().hasAlphaChannel(); }

ui::Image covertToGrayImageFromImage(const ui::Image& image) { return grayScale(image); }

ui::Image waterImageWithBg(const QString& background, const QString& logo) {
  const ui::Image bg = ui::ImageStore::named(background);
  if (bg.isNull()) return {};
  const ui::Image mark = ui::ImageStore::named(logo);
  const double scale = Device::profile().scale;
  const QSizeF size = bg.size();
  QImage out(QSize(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))),
             QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // From here on coordinates are in points.
  painter.scale(scale, scale);
  bg.draw(painter, QRectF(QPointF(0, 0), size));
  // Without a logo the background is returned alone. A 100 × 50 logo on a 300 × 200 background
  // shrinks to 20 × 10 and lands at (275, 185).
  if (!mark.isNull()) {
    const QSizeF logoSize = mark.size() * 0.2;
    mark.draw(painter, QRectF(QPointF(size.width() - logoSize.width() - 5, size.height() - logoSize.height() - 5),
                              logoSize));
  }
  painter.end();
  return ui::Image(out, scale);
}

ui::Image circleImageWithName(const QString& name, double borderWidth, const QColor& borderColor) {
  const ui::Image source = ui::ImageStore::named(name);
  if (source.isNull()) return {};
  const QSizeF size = source.size();
  const double b = borderWidth;
  const QSizeF outer(size.width() + 2 * b, size.height() + 2 * b);
  QImage out(QSize(int(std::ceil(outer.width())), int(std::ceil(outer.height()))), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setPen(Qt::NoPen);
  painter.setBrush(borderColor);
  painter.drawEllipse(QRectF(QPointF(0, 0), outer));
  QPainterPath clip;
  clip.addEllipse(QRectF(QPointF(b, b), size));
  // Set only after the full disc is painted, since the clip would cut the ring away. With a 100 ×
  // 100 source and a border of 3, the disc is 106 wide and the picture starts at (3, 3).
  painter.setClipPath(clip);
  source.draw(painter, QRectF(QPointF(b, b), size));
  painter.end();
  return ui::Image(out, 1);
}

ui::Image captureWithView(ui::View* view) {
  if (!view) return {};
  return ui::Image(ui::renderView(view, 1, false), 1);
}

}  // namespace zq
