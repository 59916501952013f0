/*
 * Maps a download error code to the text shown to the user and packs both into an error of the
 * download domain.
 */
#include "reader/text/ZQRDownloadError.h"

namespace zq {

ZQRError ZQRDownloadError::downloadErrorWithCode(qint64 code, const QString& msg) {
  QString text;
  switch (code) {
    case kNoTextCode: text = QStringLiteral("获取章节内容失败"); break;
    case kNetworkCode: text = QStringLiteral("网络连接失败，请检查网络设置"); break;
    case kStoreCode: text = QStringLiteral("章节内容保存失败"); break;
    case kNothingToDownloadCode: text = QStringLiteral("没有可下载的章节了"); break;
    // Only here does msg count: code 5 with "x" shows "x", code 10 keeps its network text.
    default: text = msg.isEmpty() ? QStringLiteral("获取章节内容失败") : msg; break;
  }
  return ZQRError{kZQRDownloadErrorDomain, code, text, QString()};
}

}  // namespace zq
