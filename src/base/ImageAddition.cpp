#include "base/ImageAddition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QtDebug>

#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/image/ImageCodec.h"

namespace zq {

namespace {

bool isPlainName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool removeExisting(const QString& path) {
  if (!QFileInfo::exists(path)) return true;
  if (QFile::remove(path)) return true;
  qWarning().noquote() << QStringLiteral("remove file at [%1] error").arg(path);
  return false;
}

QImage pixelsOf(const ui::Image& image) { return image.uprightPixels(); }

}  // namespace

ui::Image zq_createImageWithColor(const QColor& color) { return ui::Image(imageWithColor(color), 1); }

ui::Image scaleToSize(const ui::Image& image, const QSizeF& size) {
  const QSize pixels(std::max(1, int(std::ceil(size.width()))), std::max(1, int(std::ceil(size.height()))));
  QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  if (!image.isNull()) {
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), size), pixelsOf(image));
  }
  return ui::Image(out, 1);
}

QSizeF resizeBaseWidthWithImage(const QSizeF& s, const QSizeF& max) {
  if (s.width() <= max.width() || s.width() <= 0) return s;
  return QSizeF(max.width(), std::min(s.height() * max.width() / s.width(), max.height()));
}

QSizeF resizeBaseShortWithImage(const QSizeF& s, const QSizeF& max) {
  if (s.width() < s.height()) {
    if (s.width() > max.width()) return QSizeF(max.width(), s.height() * max.width() / s.width());
    return s;
  }
  if (s.height() > max.height()) return QSizeF(s.width() * max.height() / s.height(), max.height());
  return s;
}

QSizeF resizeBaseLongWithImage(const QSizeF& s, const QSizeF& max) {
  if (s.width() > s.height()) {
    if (s.width() > max.width()) return QSizeF(max.width(), s.height() * max.width() / s.width());
    return s;
  }
  if (s.height() > max.height()) return QSizeF(s.width() * max.height() / s.height(), max.height());
  return s;
}

ui::ContentMode contentModeByImage(const ui::Image& image) {
  const QSizeF screen = Device::profile().screenSize();
  const QSizeF size = image.size();
  return size.width() > screen.width() || size.height() > screen.height() ? ui::ContentMode::ScaleAspectFit
                                                                         : ui::ContentMode::Center;
}

std::optional<QString> saveImage(const ui::Image& image, const QString& name) {
  if (image.isNull() || !isPlainName(name)) return std::nullopt;
  const QString path = QDir(Paths::temporary()).filePath(name + QStringLiteral(".jpg"));
  if (!removeExisting(path)) return std::nullopt;
  const QImage pixels = pixelsOf(image);
  QByteArray data = encodeJpeg(pixels, 1.0);
  if (data.size() > kTempImageMaxBytes) data = encodeJpeg(pixels, 0.2);
  if (data.isEmpty()) return std::nullopt;
  files::makeDir(Paths::temporary());
  if (!files::atomicWrite(path, data)) return std::nullopt;
  return path;
}

QString getImageSaveDirectory(const QString& folder) {
  const QString path = QDir(Paths::documents()).filePath(folder);
  if (!QFileInfo(path).isDir() && !files::makeDir(path, false))
    qWarning().noquote() << QStringLiteral("create directory error | %1 | %2")
                                .arg(QStringLiteral("cannot create %1").arg(path), QStringLiteral("getImageSaveDirectory"));
  return path;
}

bool saveImage(const ui::Image& image, const QString& folder, const QString& name, int format) {
  if (image.isNull() || !isPlainName(name)) return false;
  if (!folder.isEmpty() && !isPlainName(folder)) return false;
  const QString dir = folder.isEmpty() ? Paths::documents() : QDir(Paths::documents()).filePath(folder);
  const QString path =
      QDir(dir).filePath(name + (format == ZQImageFormatJPEG ? QStringLiteral(".jpg") : QStringLiteral(".png")));
  if (!QFileInfo(dir).isDir() && !files::makeDir(dir, false)) {
    qWarning().noquote() << QStringLiteral("create directory error | %1 | %2")
                                .arg(QStringLiteral("cannot create %1").arg(dir), QStringLiteral("saveImage"));
    return false;
  }
  if (!removeExisting(path)) return false;
  const QImage pixels = pixelsOf(image);
  const QByteArray data = format == ZQImageFormatJPEG ? encodeJpeg(pixels, 1.0) : encodePng(pixels);
  return !data.isEmpty() && files::atomicWrite(path, data);
}

}  // namespace zq
