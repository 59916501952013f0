#include "reader/text/ZQRDownloadStoreHelper.h"

#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQResultSet.h"

namespace zq {

qint64 ZQRDownloadStoreHelper::downloadedCountWithBookId(qint64 bookId) {
  qint64 count = 0;
  ZQDBManager::shareDBManager().dbOperation().queryValuesBySqlString(
      ZQStatement("SELECT COUNT(*) FROM ReadBookDownload WHERE d_bookId = ?", {bookId}), [&](ZQResultSet* rs) {
        if (rs && rs->next()) count = rs->longLongForColumn(0);
      });
  return count;
}

}  // namespace zq
