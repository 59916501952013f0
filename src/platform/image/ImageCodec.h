#pragma once
// Image decoding and encoding. Decoding reads the EXIF orientation but does not apply it
// (pictures are shown as stored, as the app expects).
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

namespace zq {

struct DecodedImage {
  QImage image;  // null when the bytes are not an image
  int orientation = 1;  // EXIF orientation value, 1 when none
};

// Decodes `data`; with a valid `maxSize`, scales down while decoding to fit it (keeping
// the aspect ratio; never up).
DecodedImage decodeImage(const QByteArray& data, const QSize& maxSize = QSize());
QByteArray encodePng(const QImage& image);
// `quality` from 0.0 to 1.0.
QByteArray encodeJpeg(const QImage& image, double quality);
// A 1 × 1 image of `color`.
QImage imageWithColor(const QColor& color);
// Bytes the decoded image holds in memory (its cost in the memory tier).
qint64 imageCost(const QImage& image);

}  // namespace zq
