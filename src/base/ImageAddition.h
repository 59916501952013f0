#pragma once
// Fitting pictures into limits, redrawing them at a size, the content mode of a
// full-screen picture, and writing pictures to files (PNG, or JPEG at full quality).
#include <QColor>
#include <QSizeF>
#include <QString>
#include <optional>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace zq {

enum ZQImageFormat { ZQImageFormatPNG = 0, ZQImageFormatJPEG = 1 };

// Above this many bytes a full-quality JPEG for the temporary folder is written at 0.2.
inline constexpr qsizetype kTempImageMaxBytes = 150000;

// 1 × 1 point at scale 1 filled with the colour.
ui::Image zq_createImageWithColor(const QColor& color);
// The image stretched to fill `size`, at scale 1.
ui::Image scaleToSize(const ui::Image& image, const QSizeF& size);
inline ui::Image imageWIthImage(const ui::Image& image, const QSizeF& size) { return scaleToSize(image, size); }

// Fitting rules; none enlarges. By width: a wider image gets the maximum width and its
// height scaled, capped at the maximum height. By the short or the long side: that side
// is brought to its maximum, the other scaled with it.
QSizeF resizeBaseWidthWithImage(const QSizeF& imageSize, const QSizeF& maxSize);
QSizeF resizeBaseShortWithImage(const QSizeF& imageSize, const QSizeF& maxSize);
QSizeF resizeBaseLongWithImage(const QSizeF& imageSize, const QSizeF& maxSize);
inline QSizeF resizeBaseWidthWithImage(const ui::Image& image, const QSizeF& maxSize) {
  return resizeBaseWidthWithImage(image.size(), maxSize);
}
inline QSizeF resizeBaseShortWithImage(const ui::Image& image, const QSizeF& maxSize) {
  return resizeBaseShortWithImage(image.size(), maxSize);
}
inline QSizeF resizeBaseLongWithImage(const ui::Image& image, const QSizeF& maxSize) {
  return resizeBaseLongWithImage(image.size(), maxSize);
}

// Aspect fit for an image wider or taller than the screen, else centre.
ui::ContentMode contentModeByImage(const ui::Image& image);

// Writes "<name>.jpg" in the temporary folder (full quality, or 0.2 when that is above
// kTempImageMaxBytes), replacing a file of that name; the path, or nothing on failure.
std::optional<QString> saveImage(const ui::Image& image, const QString& name);
// The folder in the documents folder, made (without parents) when missing.
QString getImageSaveDirectory(const QString& folder);
// Writes "<name>.png" (or ".jpg" for JPEG) in the documents folder or its named
// subfolder, replacing a file of that name. Names holding a path separator or naming
// "."/".." are refused, so a name cannot point outside the folder.
bool saveImage(const ui::Image& image, const QString& folder, const QString& name, int format = ZQImageFormatPNG);

}  // namespace zq
