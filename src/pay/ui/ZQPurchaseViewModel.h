#pragma once
// The purchase sheet's model. For now the price refresh the book detail screen runs for
// every paid book it loads (the bought marks of the stored chapters and the stored price
// row follow the service's answer), and the notices a finished chapter purchase sends.
#include "API/ZQError.h"

#include <QList>
#include <functional>

namespace zq {

class ZQPurchaseViewModel {
 public:
  using Success = std::function<void()>;
  using Failure = std::function<void(const ZQErrorPtr& error)>;

  // Asks the service for the book's price; on success (a price sold whole or by the
  // chapter) marks the bought and unbought chapters of the section table, stores the
  // price row stamped now, then calls `success`; on failure calls `failure`. Either may
  // be empty.
  static void cachePriceFromServerByBookId(qint64 bookId, Success success, Failure failure);

  // Posts "kZQPurchaseDidFinishOnePuchaseAction". Without an error: "purchaseErrCode" 0,
  // "bookId", "purchaseType" 0 for the whole book (with "sectionIndexs" only when there
  // are some) or 1 with "sectionIndexs", and "isBuyNewBook". With an error the book's
  // stored chapters are dropped first (the list loads them again) and "purchaseErrCode"
  // is 20, "purchaseType" 1, with the error as "zqErrorObj".
  static void postZQPurchaseDidFinishOnePuchaseActionNotification(bool wholeBook, const QList<qint64>& sectionIndexs,
                                                                   qint64 bookId, const ZQErrorPtr& error);
  // Posts "kZQPurchaseDidFinishRefreshSections": the book's price and stored chapters
  // were refreshed.
  static void postZQPurchaseDidFinishRefreshSectionsNotification();
  // A purchase of `sectionIndexs` (or the whole book) that succeeded: the section table
  // marks them bought, then both notices go out.
  static void finishPurchase(bool wholeBook, const QList<qint64>& sectionIndexs, qint64 bookId);
};

}  // namespace zq
