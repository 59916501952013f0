#pragma once
// BoughtBookStoreTable of the bookshelf file: the last list of bought reader books, kept
// so the bought view can be shown again without the network. Class operations on the
// store's own serial queue.
#include <QList>
#include <memory>

#include "reader/bookshelf/ZQRBoughtBookInfo.h"

namespace zq {

class ZQDBQueue;
class ZQDatabase;

class ZQRBoughtBookStoreHelper {
 public:
  static std::shared_ptr<ZQDBQueue> dbQueue();
  static void resetStore();

  // Marks the books bought on the shelf, then writes each record, in list order.
  static void mergeBookInfoList(const QList<ZQRBoughtBookInfoPtr>& books);
  // Replaces the book's row; stamped with `updateDate` (seconds since 1970).
  static void mergeBookInfo(const ZQRBoughtBookInfoPtr& info, ZQDatabase& db, double updateDate);
  // Every row, oldest stamp first (the order of the last list); empty for none.
  static QList<ZQRBoughtBookInfoPtr> getBookInfoList();
  static void removeHardAllBoughtBook();
  // Adds the column updateDate to a table made before it existed; false when it is there.
  static bool updateBoughtBookStoreTableToVersion1();
};

}  // namespace zq
