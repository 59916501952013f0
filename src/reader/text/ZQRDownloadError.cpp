#include "reader/text/ZQRDownloadError.h"

namespace zq {

ZQRError ZQRDownloadError::downloadErrorWithCode(qint64 code, const QString& msg) {
  QString text;
  switch (code) {
    case 101: text = QStringLiteral("没有可下载的章节了"); break;
    default: text = msg.isEmpty() ? QStringLiteral("下载失败") : msg; break;
  }
  return ZQRError{kZQRDownloadErrorDomain, code, text, QString()};
}

}  // namespace zq
