/*
 * Builds the error for a chapter not bought, with one text as description and reason.
 */
#include "reader/payment/ZQRPaymentError.h"

namespace zq {

ZQRError ZQRPaymentError::dataErrorUnpaymentError() {
  return ZQRError{QString::fromLatin1(kZQRPaymentErrorDomain), kUnpaymentCode, QStringLiteral("未购买"),
                  QStringLiteral("未购买")};
}

}  // namespace zq
