#include "reader/text/ZQRChapterStore.h"

#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQResultSet.h"

namespace zq {

qint64 ZQRChapterStore::purchasedChapterCountOfBookId(qint64 bookId) {
  qint64 count = 0;
  ZQDBManager::shareDBManager().dbOperation().queryValuesBySqlString(
      ZQStatement("SELECT COUNT(*) FROM ReadChapterList WHERE cl_bookId = ? AND cl_buyState != 0", {bookId}),
      [&](ZQResultSet* rs) {
        if (rs && rs->next()) count = rs->longLongForColumn(0);
      });
  return count;
}

}  // namespace zq
