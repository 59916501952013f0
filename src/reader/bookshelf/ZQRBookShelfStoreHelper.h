#pragma once
// The reader's bookshelf store: BookShelfStoreTable in the bookshelf's own database file
// (beside the reading history), reached through class operations on its own serial
// queue, which makes the table when missing at every access.
#include <QtGlobal>

namespace zq {

class ZQRBookShelfStoreHelper {
 public:
  // The number of rows, whatever their synchronisation state (deleted rows waiting to be
  // sent included); 0 when the store cannot open.
  static qint64 bookShelfInfoCount();
  // Forgets the open queue (tests move the caches folder between cases).
  static void resetStore();
};

}  // namespace zq
