#include "base/ImageBlur.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/foundation/Device.h"

namespace zq {

namespace {

// One box pass over every row of `src` (w × h pixels, `stride` pixels a row) into
// `dst` transposed (dst is h × w), so that two calls blur both directions with the
// memory read row by row.
void boxPassTransposed(const quint32* src, int w, int h, qsizetype srcStride, quint32* dst, qsizetype dstStride,
                       int box) {
  const int half = box / 2;
  // Fixed-point reciprocal of the box: (sum × inv + ½) >> 24 is sum ÷ box rounded.
  const quint64 inv = (quint64(1) << 24) / quint64(box);
  const quint64 round = quint64(1) << 23;
  for (int y = 0; y < h; ++y) {
    const quint32* row = src + y * srcStride;
    quint32 sa = 0, sr = 0, sg = 0, sb = 0;
    auto add = [&](quint32 p) {
      sa += p >> 24;
      sr += (p >> 16) & 0xFF;
      sg += (p >> 8) & 0xFF;
      sb += p & 0xFF;
    };
    auto sub = [&](quint32 p) {
      sa -= p >> 24;
      sr -= (p >> 16) & 0xFF;
      sg -= (p >> 8) & 0xFF;
      sb -= p & 0xFF;
    };
    for (int k = -half; k <= half; ++k) add(row[std::clamp(k, 0, w - 1)]);
    for (int x = 0; x < w; ++x) {
      dst[x * dstStride + y] = quint32((sa * inv + round) >> 24) << 24 | quint32((sr * inv + round) >> 24) << 16 |
                               quint32((sg * inv + round) >> 24) << 8 | quint32((sb * inv + round) >> 24);
      sub(row[std::max(x - half, 0)]);
      add(row[std::min(x + half + 1, w - 1)]);
    }
  }
}

void saturate(QImage& image, double factor) {
  if (std::abs(factor - 1) < 1e-6) return;
  const double s = factor;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const quint32 p = line[x];
      const int a = int(p >> 24);
      const double r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
      // Premultiplied components stay within [0, alpha].
      auto c = [&](double v) { return quint32(std::clamp(int(std::lround(luma + s * (v - luma))), 0, a)); };
      line[x] = quint32(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
    }
  }
}

QImage premultiplied(const ui::Image& image) {
  QImage pixels = image.uprightPixels();
  if (pixels.format() != QImage::Format_ARGB32_Premultiplied)
    pixels = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return pixels;
}

}  // namespace

int blurBoxSize(double radiusPixels) {
  if (!(radiusPixels > 0)) return 0;
  int box = int(radiusPixels * 3.0 * std::sqrt(2.0 * M_PI) / 4.0 + 0.5);
  if (box % 2 == 0) ++box;
  return box > 1 ? box : 0;
}

void boxBlurThreePasses(QImage& image, int boxSize) {
  if (boxSize <= 1 || image.isNull()) return;
  if (image.format() != QImage::Format_ARGB32_Premultiplied)
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int w = image.width(), h = image.height();
  std::vector<quint32> a(size_t(w) * size_t(h)), b(size_t(w) * size_t(h));
  const auto* bits = reinterpret_cast<const quint32*>(image.constBits());
  const qsizetype stride = image.bytesPerLine() / 4;
  // Rows: image → a (transposed h × w) → b (back to w × h) → a (transposed).
  boxPassTransposed(bits, w, h, stride, a.data(), h, boxSize);
  boxPassTransposed(a.data(), h, w, h, b.data(), w, boxSize);
  boxPassTransposed(b.data(), w, h, w, a.data(), h, boxSize);
  // Columns (rows of the transposed buffer): a → b → a → image.
  boxPassTransposed(a.data(), h, w, h, b.data(), w, boxSize);
  boxPassTransposed(b.data(), w, h, w, a.data(), h, boxSize);
  auto* out = reinterpret_cast<quint32*>(image.bits());
  boxPassTransposed(a.data(), h, w, h, out, stride, boxSize);
}

ui::Image applyBlurWithRadius(const ui::Image& image, double radius, const QColor& tint, double saturationDeltaFactor,
                              const ui::Image& maskImage) {
  if (image.isNull() || image.size().width() < 1 || image.size().height() < 1) return {};
  const QImage original = premultiplied(image);
  QImage blurred = original;
  boxBlurThreePasses(blurred, blurBoxSize(radius * Device::profile().scale));
  saturate(blurred, saturationDeltaFactor);

  QImage out(original.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  if (!maskImage.isNull()) {
    // The blurred result through the mask's alpha, over the image itself.
    QImage masked = blurred;
    {
      QPainter mp(&masked);
      mp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      mp.drawImage(QRect(QPoint(0, 0), masked.size()), maskImage.uprightPixels());
    }
    painter.drawImage(0, 0, original);
    painter.drawImage(0, 0, masked);
  } else {
    painter.drawImage(0, 0, blurred);
  }
  if (tint.isValid() && tint.alpha() > 0) painter.fillRect(QRect(QPoint(0, 0), out.size()), tint);
  painter.end();
  return ui::Image(out, image.scale());
}

ui::Image blurImage(const ui::Image& image) { return blurImageWithRadius(image, kDefaultBlurRadius); }

ui::Image blurImageWithRadius(const ui::Image& image, double radius) {
  return blurImageWithRadius(image, radius, QColor::fromRgbF(0, 0, 0, 0));
}

ui::Image blurImageWithRadius(const ui::Image& image, double radius, const QColor& tint) {
  return applyBlurWithRadius(image, radius, tint, kDefaultSaturationDeltaFactor);
}

ui::Image blurImageWithMask(const ui::Image& image, const ui::Image& mask) {
  return applyBlurWithRadius(image, kDefaultBlurRadius, QColor::fromRgbF(0, 0, 0, 0), kDefaultSaturationDeltaFactor,
                             mask);
}

ui::Image blurImageAtFrame(const ui::Image& image, const QRectF& frame) {
  return applyBlurWithRadius(image, kDefaultBlurRadius, QColor::fromRgbF(0, 0, 0, 0), kDefaultSaturationDeltaFactor,
                             {}, frame);
}

ui::Image applyBlurWithRadius(const ui::Image& image, double radius, const QColor& tint, double saturationDeltaFactor,
                              const ui::Image& maskImage, const QRectF& frame) {
  const ui::Image blurred =
      applyBlurWithRadius(croppedImageAtFrame(image, frame), radius, tint, saturationDeltaFactor, maskImage);
  if (blurred.isNull()) return {};
  return addImageToImage(image, blurred, frame);
}

ui::Image grayScale(const ui::Image& image) {
  if (image.isNull()) return {};
  const QSizeF points = image.size();
  const QSize size(int(points.width()), int(points.height()));
  if (size.isEmpty()) return {};
  QImage grey(size, QImage::Format_Grayscale8);
  grey.fill(0);
  QPainter painter(&grey);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(QPointF(0, 0), points), image.uprightPixels());
  painter.end();
  return ui::Image(grey, 1);
}

namespace {

ui::Image redrawn(const ui::Image& image, const QSizeF& points) {
  const double scale = Device::profile().scale;
  const QSize pixels(std::max(1, int(std::lround(points.width() * scale))),
                     std::max(1, int(std::lround(points.height() * scale))));
  QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels)), image.uprightPixels());
  painter.end();
  return ui::Image(out, scale);
}

}  // namespace

ui::Image scaleWithFixedWidth(const ui::Image& image, double width) {
  if (image.isNull() || image.size().width() <= 0 || width <= 0) return {};
  const float height = float(image.size().height() * width / image.size().width());
  return redrawn(image, QSizeF(width, height));
}

ui::Image scaleWithFixedHeight(const ui::Image& image, double height) {
  if (image.isNull() || image.size().height() <= 0 || height <= 0) return {};
  const float width = float(image.size().width() * height / image.size().height());
  return redrawn(image, QSizeF(width, height));
}

QColor averageColor(const ui::Image& image) {
  if (image.isNull()) return {};
  const QImage pixels = premultiplied(image);
  // Sums of premultiplied components: dividing the colour sums by the alpha sum gives the
  // alpha-weighted average of the straight colours.
  quint64 sa = 0, sr = 0, sg = 0, sb = 0;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const quint32*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      sa += line[x] >> 24;
      sr += (line[x] >> 16) & 0xFF;
      sg += (line[x] >> 8) & 0xFF;
      sb += line[x] & 0xFF;
    }
  }
  const double count = double(pixels.width()) * pixels.height();
  if (sa == 0) return QColor::fromRgbF(0, 0, 0, 0);
  return QColor::fromRgbF(float(std::min(1.0, double(sr) / sa)), float(std::min(1.0, double(sg) / sa)),
                          float(std::min(1.0, double(sb) / sa)), float(sa / count / 255.0));
}

ui::Image croppedImageAtFrame(const ui::Image& image, const QRectF& frame) {
  if (image.isNull()) return {};
  const double s = image.scale();
  const QRect pixels = QRectF(frame.x() * s, frame.y() * s, frame.width() * s, frame.height() * s).toRect() &
                       image.pixels().rect();
  if (pixels.isEmpty()) return {};
  return ui::Image(image.pixels().copy(pixels), s, image.orientation());
}

ui::Image addImageToImage(const ui::Image& image, const ui::Image& other, const QRectF& rect) {
  if (image.isNull()) return {};
  const double s = image.scale();
  QImage out = premultiplied(image);
  QPainter painter(&out);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.scale(s, s);
  if (!other.isNull()) painter.drawImage(QRectF(rect.topLeft(), other.size()), other.uprightPixels());
  painter.end();
  return ui::Image(out, s);
}

}  // namespace zq
