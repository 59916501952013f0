#include "base/ImageURL.h"

#include <QUrl>

namespace zq {

QString imageUrlWithSizeTail(const QString& tail, const QString& url) {
  if (url.isEmpty()) return QString(QLatin1String(""));
  if (tail.isNull()) return url;
  QString sized = url;
  if (const qsizetype dot = sized.lastIndexOf(QLatin1Char('.')); dot >= 0) {
    sized.replace(dot, 1, QLatin1Char('_') + tail + QLatin1Char('.'));
  }
  // Characters that may stand in a URL stay; everything else (spaces, "%", non-ASCII, ...)
  // is escaped as UTF-8.
  return QString::fromLatin1(QUrl::toPercentEncoding(sized, "!*'();:@&=+$,/?#"));
}

QString regularBookCoverSizeWithPath(const QString& path) {
  return imageUrlWithSizeTail(QStringLiteral("180x254"), path);
}

}  // namespace zq
