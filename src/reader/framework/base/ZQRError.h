#pragma once
// The one error value of the reader module: a domain, a code, a description (the text a
// screen may show) and, for the fixed errors, a failure reason. Requests, parsers, the
// download and payment code of the reader pass it by value and copy it whole.
#include <QString>

namespace zq {

struct ZQRError {
  QString domain;
  qint64 code = 0;
  QString description;
  // Null when the error gives none.
  QString failureReason;

  bool operator==(const ZQRError& other) const = default;
};

}  // namespace zq
