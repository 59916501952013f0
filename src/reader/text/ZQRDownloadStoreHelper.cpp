/*
 * Keeps the record of downloaded chapters in the ReadBookDownload table. A method here is one SQL
 * statement on the shared database, with ids passed as bound parameters, and nothing is cached
 * between calls. The reading methods answer 0, false or an empty list when no row comes back. Text
 * files are not touched here, so the caller keeps files and rows in step.
 */
#include "reader/text/ZQRDownloadStoreHelper.h"

#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQDBRows.h"
#include "data/ZQResultSet.h"

namespace zq {

namespace {
ZQDBOperation& zqrDownloadDb() { return ZQDBManager::shareDBManager().dbOperation(); }
}  // namespace

qint64 ZQRDownloadStoreHelper::downloadedCountWithBookId(qint64 bookId) {
  return dbrows::firstInt(zqrDownloadDb(), ZQStatement("select count(*) from ReadBookDownload where d_bookId = ?", {bookId}))
      .value_or(0);
}

bool ZQRDownloadStoreHelper::isDownloaded(qint64 bookId, qint64 chapterId) {
  return dbrows::firstInt(zqrDownloadDb(),
                          ZQStatement("select count(*) from ReadBookDownload where d_bookId = ? and d_chapterId = ?",
                                      {bookId, chapterId}))
             .value_or(0) > 0;
}

// Recording the same pair again leaves one row only while the table has a unique key over book and
// chapter. The count above counts rows, so it leans on that key.
bool ZQRDownloadStoreHelper::addDownloadedChapter(qint64 bookId, qint64 chapterId) {
  return zqrDownloadDb().modifyRecordBySqlString(ZQStatement(
      "insert or replace into ReadBookDownload (d_bookId, d_chapterId) values (?, ?)", {bookId, chapterId}));
}

QList<qint64> ZQRDownloadStoreHelper::downloadedBookIds() {
  QList<qint64> ids;
  // Without "distinct" a book would come back once per downloaded chapter.
  zqrDownloadDb().queryValuesBySqlString(ZQStatement("select distinct d_bookId from ReadBookDownload"),
                                         [&](ZQResultSet* rs) {
                                           while (rs && rs->next()) ids.append(rs->longLongForColumn(0));
                                         });
  return ids;
}

bool ZQRDownloadStoreHelper::deleteBook(qint64 bookId) {
  return zqrDownloadDb().modifyRecordBySqlString(ZQStatement("delete from ReadBookDownload where d_bookId = ?", {bookId}));
}

bool ZQRDownloadStoreHelper::deleteAll() {
  return zqrDownloadDb().modifyRecordBySqlString(ZQStatement("delete from ReadBookDownload"));
}

}  // namespace zq
