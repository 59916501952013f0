/*
 * Wraps Qt's image readers and writers for byte arrays held in memory. Both decoding and measuring
 * open a read-only buffer over the bytes and look at the header first, so that size decisions come
 * before pixels are decoded. The encoders share one helper, which yields an empty array on
 * failure.
 */
#include "platform/image/ImageCodec.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <cmath>

namespace zq {

namespace {
// More pixels than any picture the app shows: a hostile header.
constexpr qint64 kMaxPixels = 100'000'000;
}  // namespace

DecodedImage decodeImage(const QByteArray& data, const QSize& maxSize, Qt::AspectRatioMode mode) {
  DecodedImage out;
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(false);
  const QImageIOHandler::Transformations t = reader.transformation();
  // Map the reader's transformation back to the EXIF orientation value.
  switch (int(t)) {
    case QImageIOHandler::TransformationMirror: out.orientation = 2; break;
    case QImageIOHandler::TransformationRotate180: out.orientation = 3; break;
    case QImageIOHandler::TransformationFlip: out.orientation = 4; break;
    case QImageIOHandler::TransformationFlipAndRotate90: out.orientation = 5; break;
    case QImageIOHandler::TransformationRotate90: out.orientation = 6; break;
    case QImageIOHandler::TransformationMirrorAndRotate90: out.orientation = 7; break;
    case QImageIOHandler::TransformationRotate270: out.orientation = 8; break;
    default: out.orientation = 1;
  }
  const QSize size = reader.size();
  if (maxSize.isValid() && !maxSize.isEmpty() && size.isValid() && !size.isEmpty()) {
    // For a 4000 × 3000 picture and a 400 × 400 limit, fitting gives 400 × 300 and covering gives
    // 533 × 400. A 10000 × 10 strip fitted to 100 × 100 would round to a height of 0, so each side
    // is kept at 1 or more.
    const QSize scaled = size.scaled(maxSize, mode).expandedTo(QSize(1, 1));
    if (scaled.width() < size.width() || scaled.height() < size.height()) reader.setScaledSize(scaled.boundedTo(size));
  }
  // Refuse absurd dimensions before allocating (a hostile header).
  if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels && !maxSize.isValid()) return out;
  out.image = reader.read();
  return out;
}

QSize pictureSize(const QByteArray& data) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  if (!reader.canRead()) return {};
  const QSize size = reader.size();
  // The cast widens the product first: 50000 × 50000 is 2.5 billion, past a 32-bit int.
  if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > kMaxPixels) return {};
  return size;
}

static QByteArray encode(const QImage& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  if (!writer.write(image)) return {};
  return bytes;
}

QByteArray encodePng(const QImage& image) { return encode(image, "png", -1); }

QByteArray encodeJpeg(const QImage& image, double quality) {
  // Rounds instead of truncating, since 0.29 * 100 falls just below 29 in floating point.
  // Out-of-range input is clamped, so 1.7 becomes 100.
  const int q = int(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
  // JPEG stores no alpha, so the channel is dropped before writing.
  return encode(image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image, "jpeg", q);
}

QImage imageWithColor(const QColor& color) {
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  image.fill(color);
  return image;
}

qint64 imageCost(const QImage& image) { return image.isNull() ? 0 : qint64(image.sizeInBytes()); }

}  // namespace zq
