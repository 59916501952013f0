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

// Raises or lowers the saturation of `count` premultiplied pixels in place: each
// component moves away from (or toward) the pixel's luma by `factor`, in 8.8 fixed point
// (luma weights 54, 183, 19 of 256: 0.2126, 0.7152, 0.0722).
void saturate(quint32* pixels, size_t count, double factor) {
  if (std::abs(factor - 1) < 1e-6) return;
  const int s = int(std::lround(factor * 256));
  for (size_t i = 0; i < count; ++i) {
    const quint32 p = pixels[i];
    const int a = int(p >> 24);
    const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
    const int luma = (54 * r + 183 * g + 19 * b + 128) >> 8;
    // Premultiplied components stay within [0, alpha].
    const auto c = [&](int v) { return quint32(std::clamp(luma + ((s * (v - luma) + 128) >> 8), 0, a)); };
    pixels[i] = quint32(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
  }
}

// Three box passes each way over a packed w × h buffer, in place (`scratch` holds w × h).
void boxBlurPacked(std::vector<quint32>& pixels, std::vector<quint32>& scratch, int w, int h, int box) {
  if (box <= 1) return;
  boxPassTransposed(pixels.data(), w, h, w, scratch.data(), h, box);
  boxPassTransposed(scratch.data(), h, w, h, pixels.data(), w, box);
  boxPassTransposed(pixels.data(), w, h, w, scratch.data(), h, box);
  boxPassTransposed(scratch.data(), h, w, h, pixels.data(), w, box);
  boxPassTransposed(pixels.data(), w, h, w, scratch.data(), h, box);
  boxPassTransposed(scratch.data(), h, w, h, pixels.data(), w, box);
}

// How a wide blur is done at a lower resolution: the image is averaged down by `factor`
// in each direction, blurred there with three passes of `box`, and drawn back up
// bilinearly. The small box is chosen so that the spread of the whole chain (block
// average, blur, bilinear) matches three full-resolution passes of the asked box.
struct BlurPlan {
  int factor = 1;
  int box = 0;
};

BlurPlan planBlur(int fullBox) {
  constexpr int kSmallBox = 15;  // below about two of these, full resolution is cheap enough
  BlurPlan plan{1, fullBox};
  if (fullBox < 2 * kSmallBox) return plan;
  const int f = fullBox / kSmallBox;
  // Variances along one direction, in full-resolution pixels: three boxes of b give
  // (b² − 1) / 4; a block average of f gives (f² − 1) / 12; bilinear enlargement by f
  // about f² / 6.
  const double target = (double(fullBox) * fullBox - 1) / 4;
  const double rest = target - (double(f) * f - 1) / 12 - double(f) * f / 6;
  const double small = std::sqrt(std::max(0.0, 4 * rest / (double(f) * f) + 1));
  plan.factor = f;
  plan.box = int(std::lround((small - 1) / 2)) * 2 + 1;
  return plan;
}

// Averages `image` down by `factor` into a packed sw × sh buffer (blocks at the right and
// bottom edges may be partial).
void averageDown(const QImage& image, int factor, std::vector<quint32>& out, int sw, int sh) {
  const int w = image.width(), h = image.height();
  if (factor <= 16) {
    // A block holds at most 256 pixels, so each component's sum fits in 16 bits: red and
    // blue are summed in one word and alpha and green in another, two components an add.
    std::vector<quint32> pairs(size_t(sw) * 2);
    for (int sy = 0; sy < sh; ++sy) {
      std::fill(pairs.begin(), pairs.end(), 0);
      const int y0 = sy * factor, y1 = std::min(h, y0 + factor);
      for (int y = y0; y < y1; ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int sx = 0, x = 0; sx < sw; ++sx) {
          quint32 rb = 0, ag = 0;
          const int xe = std::min(w, x + factor);
          for (; x < xe; ++x) {
            const quint32 p = line[x];
            rb += p & 0xFF00FF;
            ag += (p >> 8) & 0xFF00FF;
          }
          pairs[size_t(sx) * 2] += rb;
          pairs[size_t(sx) * 2 + 1] += ag;
        }
      }
      const int rows = y1 - y0;
      for (int sx = 0; sx < sw; ++sx) {
        const quint32 n = quint32(rows * (std::min(w, (sx + 1) * factor) - sx * factor));
        const quint32 rb = pairs[size_t(sx) * 2], ag = pairs[size_t(sx) * 2 + 1];
        const quint32 a = ag >> 16, r = rb >> 16, g = ag & 0xFFFF, b = rb & 0xFFFF;
        out[size_t(sy) * size_t(sw) + size_t(sx)] = ((a + n / 2) / n) << 24 | ((r + n / 2) / n) << 16 |
                                                    ((g + n / 2) / n) << 8 | ((b + n / 2) / n);
      }
    }
    return;
  }
  std::vector<quint32> sums(size_t(sw) * 4);
  for (int sy = 0; sy < sh; ++sy) {
    std::fill(sums.begin(), sums.end(), 0);
    const int y0 = sy * factor, y1 = std::min(h, y0 + factor);
    for (int y = y0; y < y1; ++y) {
      const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
      for (int sx = 0, x = 0; sx < sw; ++sx) {
        quint32* s = &sums[size_t(sx) * 4];
        const int xe = std::min(w, x + factor);
        for (; x < xe; ++x) {
          const quint32 p = line[x];
          s[0] += p >> 24;
          s[1] += (p >> 16) & 0xFF;
          s[2] += (p >> 8) & 0xFF;
          s[3] += p & 0xFF;
        }
      }
    }
    const int rows = y1 - y0;
    for (int sx = 0; sx < sw; ++sx) {
      const quint32 n = quint32(rows * (std::min(w, (sx + 1) * factor) - sx * factor));
      const quint32* s = &sums[size_t(sx) * 4];
      out[size_t(sy) * size_t(sw) + size_t(sx)] = ((s[0] + n / 2) / n) << 24 | ((s[1] + n / 2) / n) << 16 |
                                                  ((s[2] + n / 2) / n) << 8 | ((s[3] + n / 2) / n);
    }
  }
}

// a + (b − a) × w / 256 for the four 8-bit components at once (w in 0…256).
inline quint32 lerpPixel(quint32 a, quint32 b, quint32 w) {
  const quint32 v = 256 - w;
  const quint32 rb = (((a & 0xFF00FF) * v + (b & 0xFF00FF) * w + 0x800080) >> 8) & 0xFF00FF;
  const quint32 ag = (((a >> 8) & 0xFF00FF) * v + ((b >> 8) & 0xFF00FF) * w + 0x800080) & 0xFF00FF00;
  return rb | ag;
}

// Source index and weight of the next sample for each of `count` destination pixels
// enlarged by `factor` from `sourceCount` (pixel centres aligned, edges extended).
struct Tap {
  int i0, i1;
  quint32 w;
};
std::vector<Tap> bilinearTaps(int count, int sourceCount, int factor) {
  std::vector<Tap> taps(static_cast<size_t>(count));
  for (int d = 0; d < count; ++d) {
    // Source position × 256 of the destination centre: ((d + ½) / f − ½) × 256.
    const int pos = ((2 * d + 1) * 128) / factor - 128;
    const int i = pos < 0 ? 0 : pos >> 8;
    const quint32 w = pos < 0 ? 0 : quint32(pos & 0xFF);
    taps[size_t(d)] = {std::min(i, sourceCount - 1), std::min(i + 1, sourceCount - 1), w};
  }
  return taps;
}

// Draws the packed sw × sh buffer enlarged by `factor` into `image` (its size).
void enlargeInto(const std::vector<quint32>& small, int sw, int sh, int factor, QImage& image) {
  const int w = image.width(), h = image.height();
  const std::vector<Tap> columns = bilinearTaps(w, sw, factor), rows = bilinearTaps(h, sh, factor);
  std::vector<quint32> row(static_cast<size_t>(sw));
  for (int y = 0; y < h; ++y) {
    const Tap& r = rows[size_t(y)];
    const quint32* a = &small[size_t(r.i0) * size_t(sw)];
    const quint32* b = &small[size_t(r.i1) * size_t(sw)];
    for (int x = 0; x < sw; ++x) row[size_t(x)] = lerpPixel(a[x], b[x], r.w);
    auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const Tap& c = columns[size_t(x)];
      line[x] = lerpPixel(row[size_t(c.i0)], row[size_t(c.i1)], c.w);
    }
  }
}

// The blur and saturation of the cover backdrop, on a premultiplied image.
QImage blurredAndSaturated(const QImage& source, int fullBox, double saturationDeltaFactor) {
  const int w = source.width(), h = source.height();
  const BlurPlan plan = planBlur(fullBox);
  if (plan.factor == 1) {
    QImage out = source.copy();
    boxBlurThreePasses(out, fullBox);
    for (int y = 0; y < h; ++y)
      saturate(reinterpret_cast<quint32*>(out.scanLine(y)), size_t(w), saturationDeltaFactor);
    return out;
  }
  const int sw = (w + plan.factor - 1) / plan.factor, sh = (h + plan.factor - 1) / plan.factor;
  std::vector<quint32> small(size_t(sw) * size_t(sh)), scratch(small.size());
  averageDown(source, plan.factor, small, sw, sh);
  boxBlurPacked(small, scratch, sw, sh, plan.box);
  // Saturation is per pixel: done on the small image, before enlarging, it costs 1/f².
  saturate(small.data(), small.size(), saturationDeltaFactor);
  QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
  enlargeInto(small, sw, sh, plan.factor, out);
  return out;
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
  QImage out = blurredAndSaturated(original, blurBoxSize(radius * Device::profile().scale), saturationDeltaFactor);
  if (maskImage.isNull() && !(tint.isValid() && tint.alpha() > 0)) return ui::Image(out, image.scale());
  QPainter painter(&out);
  if (!maskImage.isNull()) {
    // The blurred result through the mask's alpha, over the image itself.
    QImage masked = out;
    {
      QPainter mp(&masked);
      mp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      mp.drawImage(QRect(QPoint(0, 0), masked.size()), maskImage.uprightPixels());
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, original);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, masked);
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
