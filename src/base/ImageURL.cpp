#include "base/ImageURL.h"

#include <QUrl>

namespace zq {

QString imageUrlWithSizeTail(const QString& tail, const QString& url) {
  if (url.isEmpty()) return QString(QLatin1String(""));
  if (tail.isNull()) return url;
  QString sized = url;
  // The tail goes before the extension of the file name: the last "." of the last path
  // segment, ahead of any query or fragment. A name without one (or an address without a
  // path) is left as it is, so the host and the query are never touched.
  qsizetype end = sized.indexOf(QLatin1Char('?'));
  const qsizetype hash = sized.indexOf(QLatin1Char('#'));
  if (end < 0 || (hash >= 0 && hash < end)) end = hash;
  if (end < 0) end = sized.size();
  const qsizetype scheme = sized.left(end).indexOf(QLatin1String("://"));
  const qsizetype pathStart = scheme >= 0 ? sized.indexOf(QLatin1Char('/'), scheme + 3) : 0;
  if (pathStart >= 0 && pathStart < end) {
    const qsizetype segment = sized.lastIndexOf(QLatin1Char('/'), end - 1) + 1;
    const qsizetype dot = sized.lastIndexOf(QLatin1Char('.'), end - 1);
    if (dot >= segment && dot >= pathStart) sized.insert(dot, QLatin1Char('_') + tail);
  }
  // Characters that may stand in a URL stay; everything else (spaces, "%", non-ASCII, ...)
  // is escaped as UTF-8.
  return QString::fromLatin1(QUrl::toPercentEncoding(sized, "!*'();:@&=+$,/?#"));
}

QString regularBookCoverSizeWithPath(const QString& path) {
  return imageUrlWithSizeTail(QStringLiteral("180x254"), path);
}

}  // namespace zq
