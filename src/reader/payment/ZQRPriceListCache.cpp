/*
 * Builds the cache key of a book's price list and deletes entries by it, for one book or for each
 * id the book store returns.
 */
#include "reader/payment/ZQRPriceListCache.h"

#include "data/ZQSimpleDBCache.h"
#include "reader/text/ZQRBookDetail.h"

namespace zq {

QString ZQRPriceListCache::priceListSimpleCacheKey(qint64 bookId) {
  return QStringLiteral("ZQRPopPayViewModel+bookId:%1").arg(bookId);
}

void ZQRPriceListCache::deletePriceListOfBook(qint64 bookId) {
  ZQSimpleDBCache::shareSimpleDBCache().deleteCacheWithKey(priceListSimpleCacheKey(bookId));
}

void ZQRPriceListCache::deleteAllReadPriceList() {
  for (qint64 id : ZQRBookDetail::queryAllReadBookIds()) deletePriceListOfBook(id);
}

}  // namespace zq
