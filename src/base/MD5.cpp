#include "base/MD5.h"

#include <QCryptographicHash>

namespace zq {

QString MD5DigestToNSString(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  // The digest covers the bytes before an embedded zero, as the service computes it.
  if (const qsizetype zero = utf8.indexOf('\0'); zero >= 0) utf8.truncate(zero);
  return QString::fromLatin1(QCryptographicHash::hash(utf8, QCryptographicHash::Md5).toHex());
}

}  // namespace zq
