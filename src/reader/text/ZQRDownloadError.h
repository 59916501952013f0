#pragma once
// Errors of fetching and storing chapter texts, in the domain
// "com.zzharu.read.download.error"; the description is the text to show.
#include <QString>

#include "reader/framework/base/ZQRError.h"

namespace zq {

inline const QString kZQRDownloadErrorDomain = QStringLiteral("com.zzharu.read.download.error");

class ZQRDownloadError {
 public:
  ZQRDownloadError() = delete;

  static constexpr qint64 kNoTextCode = -1;          // no usable text for the chapter
  static constexpr qint64 kNetworkCode = 10;         // the text could not be fetched
  static constexpr qint64 kStoreCode = 11;           // the text could not be stored
  static constexpr qint64 kNothingToDownloadCode = 101;

  // The fixed text of the code when it has one, else `msg`, else a general text.
  static ZQRError downloadErrorWithCode(qint64 code, const QString& msg = QString());
};

}  // namespace zq
