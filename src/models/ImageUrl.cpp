/*
 * Splits the address at its last dot to insert the tail, then escapes the result; keeping "%"
 * avoids escaping existing escapes twice.
 */
#include "models/ImageUrl.h"

#include <QUrl>

namespace zq {

QString imageUrlWithSizeTail(const QString& tail, const QString& url) {
  if (url.isEmpty()) return QStringLiteral("");
  QString sized = url;
  const qsizetype dot = url.lastIndexOf(u'.');
  if (dot >= 0) sized = url.left(dot) + u'_' + tail + u'.' + url.mid(dot + 1);
  return QString::fromLatin1(QUrl::toPercentEncoding(sized, ":/?#[]@!$&'()*+,;=-._~%"));
}

}  // namespace zq
