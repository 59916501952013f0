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

// Decodes `data`; with a valid `maxSize`, scales down while decoding (keeping the aspect
// ratio; never up): to fit inside it (Qt::KeepAspectRatio), or to cover it
// (Qt::KeepAspectRatioByExpanding: the smallest picture none of whose sides is shorter than
// the size's, what a view filling a frame of that size draws from).
DecodedImage decodeImage(const QByteArray& data, const QSize& maxSize = QSize(),
                         Qt::AspectRatioMode mode = Qt::KeepAspectRatio);
// The pixel size the header of `data` states, read without decoding the pixels; invalid when
// the bytes are no picture of a format that can be read, or state an empty or absurd size.
QSize pictureSize(const QByteArray& data);
QByteArray encodePng(const QImage& image);
// `quality` from 0.0 to 1.0.
QByteArray encodeJpeg(const QImage& image, double quality);
// A 1 × 1 image of `color`.
QImage imageWithColor(const QColor& color);
// Bytes the decoded image holds in memory (its cost in the memory tier).
qint64 imageCost(const QImage& image);

}  // namespace zq
