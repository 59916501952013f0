#pragma once
// The purchase sheet keeps each book's price list in the simple cache under
// "ZQRPopPayViewModel+bookId:<id>"; a fresh chapter list of a book, and a user change,
// delete it.
#include <QString>

namespace zq {

class ZQRPriceListCache {
 public:
  ZQRPriceListCache() = delete;
  static QString priceListSimpleCacheKey(qint64 bookId);
  static void deletePriceListOfBook(qint64 bookId);
  // Every stored reader book's entry.
  static void deleteAllReadPriceList();
};

}  // namespace zq
