#include "reader/text/ZQRReadStorageHelper.h"

#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"

namespace zq {

void ZQRReadStorageHelper::cleanBookContentWithBookId(qint64 bookId) {
  ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(
      ZQStatement("DELETE FROM ReadBookDownload WHERE d_bookId = ?", {bookId}));
}

}  // namespace zq
