#pragma once
// The errors of the reader's requests and reply parsers, all in the domain
// "com.zzharu.read.request.error". The fixed errors carry a failure reason besides their
// description; those built from a reply or from a server-access error carry none.
#include "API/ZQError.h"
#include "reader/framework/base/ZQRError.h"

namespace zq {

inline constexpr const char* kZQRApiErrorDomain = "com.zzharu.read.request.error";

class ZQRApiError {
 public:
  ZQRApiError() = delete;

  static ZQRError errorUnknown();              // -1
  static ZQRError errorSystemException();      // -2
  static ZQRError errorArgumentWrong();        // -3
  static ZQRError errorBookUnavailable();      // -4
  static ZQRError errorBookNeedPay();          // -5
  static ZQRError errorChapterNotExists();     // -5 as well
  static ZQRError errorDataListEmpty();        // -7
  static ZQRError errorNetworkNotReachable();  // -8

  // The message as given (a null one stays null).
  static ZQRError errorWithCode(qint64 code, const QString& msg);
  // The server-access error's code and message.
  static ZQRError errorWithZQError(const ZQError& error);
};

}  // namespace zq
