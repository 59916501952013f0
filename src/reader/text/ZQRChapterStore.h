#pragma once
// Counts over the reader's chapter table in the main database that the shelf asks for.
// (The least of the text pipeline the shelf needs; the pipeline completes it.)
#include <QtGlobal>

namespace zq {

class ZQRChapterStore {
 public:
  // The number of the book's chapters marked bought; 0 when none.
  static qint64 purchasedChapterCountOfBookId(qint64 bookId);
};

}  // namespace zq
