#pragma once
// Failures of the net layer. Transport failures carry the platform's negative codes,
// which the app compares against (a cancelled request is -999 everywhere).
#include <QString>

namespace zq {

enum NetErrorCode {
  kNetErrorUnknown = -1,
  kNetErrorCancelled = -999,
  kNetErrorBadURL = -1000,
  kNetErrorTimedOut = -1001,
  kNetErrorHostNotFound = -1003,
  kNetErrorCannotConnect = -1004,
  kNetErrorConnectionLost = -1005,
  kNetErrorNotConnected = -1009,
  kNetErrorBadServerResponse = -1011,
  kNetErrorCannotDecodeContent = -1016,
  kNetErrorCannotParseResponse = -1017,
};

struct NetError {
  enum class Kind {
    Transport,    // the exchange did not complete (code is one of NetErrorCode)
    Status,       // a reply arrived with a status outside 2xx (code is the status)
    Decoding,     // the body could not be inflated or parsed (code is -1016 or -1017)
    RequestBuild  // the request could not be built (an unreadable upload file)
  };
  Kind kind = Kind::Transport;
  int code = kNetErrorUnknown;
  QString message;

  bool isCancelled() const { return kind == Kind::Transport && code == kNetErrorCancelled; }
  // The exchange never reached the server: refused, timed out, no route or host, or cut
  // before a reply came. For the user this is a lost network, whatever the device reports.
  static bool isUnreachableCode(int code) {
    return code == kNetErrorTimedOut || code == kNetErrorHostNotFound || code == kNetErrorCannotConnect ||
           code == kNetErrorConnectionLost || code == kNetErrorNotConnected;
  }
  static NetError transport(int code, const QString& message = {}) { return {Kind::Transport, code, message}; }
};

}  // namespace zq
