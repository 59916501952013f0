#pragma once
// Errors of the reader's whole-book downloads.
#include <QString>

#include "reader/framework/base/ZQRError.h"

namespace zq {

inline const QString kZQRDownloadErrorDomain = QStringLiteral("com.zzharu.read.download.error");

class ZQRDownloadError {
 public:
  // 101: no chapter left to download ("没有可下载的章节了"); 10: the service's own message.
  static ZQRError downloadErrorWithCode(qint64 code, const QString& msg = QString());
};

}  // namespace zq
