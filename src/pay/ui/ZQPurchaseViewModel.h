#pragma once
// The purchase sheet's model. For now only the price refresh the book detail screen runs
// for every paid book it loads: the bought marks of the stored chapters and the stored
// price row follow the service's answer.
#include "API/ZQError.h"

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
};

}  // namespace zq
