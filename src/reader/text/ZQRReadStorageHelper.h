#pragma once
// The reader's local book content: what the shelf asks of it. (The least of the text
// pipeline the shelf needs; the pipeline completes it.)
#include <QtGlobal>

namespace zq {

class ZQRReadStorageHelper {
 public:
  // Deletes the book's whole-book download records.
  static void cleanBookContentWithBookId(qint64 bookId);
};

}  // namespace zq
