#pragma once
// Errors of the reader's payments, in the domain "com.zzharu.read.error.payment".
#include <QString>

#include "models/ZQServerCode.h"
#include "reader/framework/base/ZQRError.h"

namespace zq {

inline constexpr const char* kZQRPaymentErrorDomain = "com.zzharu.read.error.payment";

class ZQRPaymentError {
 public:
  ZQRPaymentError() = delete;
  static constexpr qint64 kUnpaymentCode = -15;
  static constexpr qint64 kBalanceShortCode = ZQErrorCodeCoinBalanceShort;
  // A chapter the user has not bought: "未购买".
  static ZQRError dataErrorUnpaymentError();
};

}  // namespace zq
