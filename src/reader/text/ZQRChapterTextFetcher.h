#pragma once
// Fetches the text a source path names and decrypts it, synchronously on the calling
// thread (a serial queue's, never the main one). Only http and https addresses are
// fetched; a body above kMaxBodyBytes is refused before it is decoded.
#include <QString>
#include <optional>

#include "reader/framework/base/ZQRError.h"
#include "reader/text/ZQRResourcePathApi.h"

namespace zq {

class ZQRChapterTextFetcher {
 public:
  ZQRChapterTextFetcher() = delete;

  static constexpr qint64 kMaxBodyBytes = 8LL * 1024 * 1024;
  static constexpr int kTimeoutMs = 20000;

  struct Result {
    std::optional<QString> text;
    std::optional<ZQRError> error;
  };
  static Result fetchText(const ZQRSourcePath& path);
  static bool isFetchableAddress(const QString& url);
};

}  // namespace zq
