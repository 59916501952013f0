#pragma once
// The purchase of the chapter about to be shown, for a book read with automatic purchase
// on: its order (type 30, no total), the order's coin payment and the chapter's source-path
// request in one plain serial call, sent synchronously on the calling thread (the chapter
// preparation's, never the main one).
#include <QVariantMap>
#include <memory>
#include <optional>

#include "reader/framework/base/ZQRError.h"
#include "reader/payment/ZQRPaymentCoinPayApi.h"
#include "reader/text/ZQRResourcePathApi.h"

namespace zq {

struct ZQRAutoPurchaseResult {
  // The chapter's source path when the call went through (its address may be empty).
  std::optional<ZQRSourcePath> sourcePath;
  // Why it did not; with `errorInfo` ("attchtext", "balance") for a refused payment.
  std::optional<ZQRError> error;
  QVariantMap errorInfo;
  // The balances the payment reported.
  ZQRReportedBalances balances;
};

ZQRAutoPurchaseResult zqrAutoPurchaseChapter(qint64 bookId, qint64 userId, qint64 serverSection,
                                             std::shared_ptr<ZQRResourcePathApi> sourcePathRequest);

// Applies reported balances to the active user on the main thread, when it is still `userId`.
void zqrApplyReportedBalances(qint64 userId, const ZQRReportedBalances& balances);

}  // namespace zq
