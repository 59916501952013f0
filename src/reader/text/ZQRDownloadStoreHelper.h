#pragma once
// The reader's whole-book download records in the main database (table ReadBookDownload).
// (The least of the text pipeline the shelf needs; the pipeline completes it.)
#include <QtGlobal>

namespace zq {

class ZQRDownloadStoreHelper {
 public:
  // The number of the book's downloaded chapters; 0 when none.
  static qint64 downloadedCountWithBookId(qint64 bookId);
};

}  // namespace zq
