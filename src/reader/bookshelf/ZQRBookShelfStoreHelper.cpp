/*
 * Keeps the bookshelf in a local table and brings it in line with the service. Each row has an
 * operate state: Added waits to be uploaded, Normal is settled, Deleted is hidden from the shelf
 * until the service has been told. Local changes write the row first and send a request
 * afterwards, so a failed request leaves a state that a later sync picks up. A sync uploads the
 * waiting rows and then pulls the service's list into the table, inside one transaction. Higher
 * `sequence` numbers stand nearer the top of the shelf. Methods taking a ZQDatabase work on a
 * connection already open, the others open the queue themselves.
 */
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QThread>

#include "account/ZQUserManager.h"
#include "base/NSDate.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "models/ZQPayType.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/SerialQueue.h"
#include "reader/text/ZQRBookDetail.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/bookshelf/ZQRBookShelfDBQueue.h"
#include "reader/bookshelf/ZQRBookShelfSyncApi.h"
#include "reader/bookshelf/ZQRShelfBookListApi.h"
#include "reader/text/ZQRChapterStore.h"
#include "reader/text/ZQRReadStorageHelper.h"

// Debug lines of the shelf's syncs are off unless asked for (QT_LOGGING_RULES="zq.reader.shelf.debug=true").
Q_LOGGING_CATEGORY(lcReaderShelf, "zq.reader.shelf", QtInfoMsg)

namespace zq {

namespace {

// `sequence` is the INTEGER PRIMARY KEY, so an insert that omits it lands on the highest number
// plus one, the top of the shelf. bookId is UNIQUE, which is why a row must be deleted before the
// same book is inserted again.
ZQRBookShelfDBQueue& shelfStoreQueue() {
  static ZQRBookShelfDBQueue queue(
      "zq.reader.shelf",
      "create table if not exists BookShelfStoreTable (sequence INTEGER PRIMARY KEY, collectionId INTEGER, "
      "bookId INTEGER UNIQUE, name TEXT, cover TEXT, updateState INTEGER, updateTime TEXT, operateState INTEGER, "
      "readInfo TEXT, isContainFree INTEGER, downloadableCount INTEGER);");
  return queue;
}

// The list reads leave the calling thread on this queue.
SerialQueue& shelfListQueue() {
  // Allocated once and not deleted, so no destructor runs on the queue at process exit while a
  // read may still be on it.
  static SerialQueue* queue = new SerialQueue(QStringLiteral("zq.reader.shelf.list"));
  return *queue;
}

// Keeps null apart from empty: a null string becomes NULL, "" stays empty text.
QVariant shelfTextOrNull(const QString& text) { return text.isNull() ? QVariant() : QVariant(text); }
QVariant shelfIdOrNull(const std::optional<qint64>& id) { return id ? QVariant(*id) : QVariant(); }

// Tells a missing id from an id of 0, which a plain integer read could not.
std::optional<qint64> shelfOptionalId(const ZQResultSet& rs, const char* column) {
  if (rs.columnIsNull(column)) return std::nullopt;
  return rs.longLongForColumn(column);
}

// Builds a record from a "SELECT *" row. With `full` false, readInfo and isContainFree keep the
// record's defaults, so such a record must not be used to judge progress or the try-read mark.
ZQRShelfBookInfoPtr shelfRecordOfRow(const ZQResultSet& rs, bool full) {
  auto info = std::make_shared<ZQRShelfBookInfo>();
  info->collectionId = shelfOptionalId(rs, "collectionId");
  info->bookId = shelfOptionalId(rs, "bookId");
  info->name = rs.stringForColumn("name");
  info->cover = rs.stringForColumn("cover");
  // The field is unsigned: a stored -1 would turn into a huge state number, so negative values are
  // raised to 0.
  info->updateState = quint64(std::max<qint64>(0, rs.longLongForColumn("updateState")));
  info->updateTime = rs.stringForColumn("updateTime");
  info->operateState = quint64(std::max<qint64>(0, rs.longLongForColumn("operateState")));
  info->downloadCount = rs.longLongForColumn("downloadableCount");
  info->sequence = rs.longLongForColumn("sequence");
  if (full) {
    info->readInfo = rs.stringForColumn("readInfo");
    info->isContainFree = rs.longLongForColumn("isContainFree") != 0;
  }
  return info;
}

// Runs `block` with the store's connection; nothing when the store cannot open.
void shelfInDatabase(const std::function<void(ZQDatabase&)>& block) {
  // When the block is skipped, callers return the initial value of their result, such as 0, false
  // or an empty list.
  if (auto queue = ZQRBookShelfStoreHelper::dbQueue()) queue->inDatabase(block);
}

// A write of several statements (a row replaced, a row removed and the numbers above it
// closed up, the table merged with the service's list), kept whole or not at all: a crash
// or a failed statement half-way would leave a book off the shelf or two rows on one
// number. No other store's queue may be called inside: they have connections of their
// own to the same file, which wait for this transaction. True when it was kept.
bool shelfInTransaction(const std::function<void(ZQDatabase&)>& block) {
  // A store that cannot open gives false as well, so callers take "not kept" and "not run" alike.
  const auto queue = ZQRBookShelfStoreHelper::dbQueue();
  return queue && queue->inTransaction(block);
}

// Merges the service's records, last first, on a connection already in a transaction; the
// covers the reading history is to take are handed back for after it.
QList<std::pair<qint64, QString>> shelfMergeInto(ZQDatabase& db, const QList<ZQRShelfBookInfoPtr>& books,
                                                 bool loggedIn) {
  QList<std::pair<qint64, QString>> covers;
  // Each insert goes to the top, so the service's first record has to be inserted last. Into an
  // empty table, the list A, B, C is written as C = 1, B = 2, A = 3, and reading by descending
  // sequence gives A, B, C again.
  for (auto it = books.crbegin(); it != books.crend(); ++it) {
    if (!*it) continue;
    ZQRBookShelfStoreHelper::mergeBookInfo(**it, db);
    // Records with update state 2 are removals and have no cover to pass on; those without a book
    // id cannot be matched to a history row.
    if ((*it)->updateState != 2 && (*it)->bookId) covers.append({*(*it)->bookId, (*it)->cover});
  }
  // Must follow the merge, which gives matched rows their collection id. When logged in, a row
  // still without one is not in the service's collection and leaves the shelf. When logged out
  // such rows stay.
  if (loggedIn) db.executeUpdate(ZQStatement("DELETE FROM BookShelfStoreTable WHERE collectionId IS NULL"));
  return covers;
}

// Call it only after the shelf's transaction has ended: the history writes through its own
// connection to the same file and would wait for it.
void shelfUpdateHistoryCovers(const QList<std::pair<qint64, QString>>& covers) {
  for (const auto& [bookId, cover] : covers) ZQRBookHistoryInfo::updateBookHistoryCover(cover, bookId);
}

bool shelfOnMainThread() {
  const auto* app = QCoreApplication::instance();
  // False without an application object, so shelfOnMain then queues the work instead of running it
  // in place.
  return app && QThread::currentThread() == app->thread();
}

// Requests live on the main thread.
void shelfOnMain(std::function<void()> fn) {
  if (shelfOnMainThread())
    fn();
  else
    dispatchMain(std::move(fn));
}

// An empty type whose single instance serves as an address for observers to compare the sender
// with.
class ShelfNotificationSender : public QObject {};

}  // namespace

// The object is a function-local static, so the pointer stays valid and unchanged while the
// process runs.
const QObject* const kZQRAddShelfNotificationSender = [] {
  static ShelfNotificationSender sender;
  return &sender;
}();

// Creates the folder when needed and returns the file's path in it. On failure the bare folder
// path is returned: ZQRBookShelfDBQueue::fetch looks for the file name at the end and opens
// nothing without it.
QString ZQRBookShelfStoreHelper::BookShelfStorePath() {
  const QString folder = Paths::caches() + QStringLiteral("/BookShelfStore");
  const QFileInfo info(folder);
  if (!info.isDir() && !QDir().mkpath(folder)) return folder;
  if (!QFileInfo(folder).isDir()) return folder;
  return folder + QStringLiteral("/BookShelfStore.sqlite");
}

std::shared_ptr<ZQDBQueue> ZQRBookShelfStoreHelper::dbQueue() { return shelfStoreQueue().fetch(); }

void ZQRBookShelfStoreHelper::resetStore() { shelfStoreQueue().reset(); }

// ---- additions and deletions ------------------------------------------------------------

void ZQRBookShelfStoreHelper::addShelfWithBookDetail(const std::shared_ptr<ZQRBookDetail>& detail) {
  if (!detail || detail->bookId == 0) return;
  const qint64 bookId = detail->bookId;
  // Stored before anything is sent, so the book is on the shelf at once, even offline.
  storeShelfBookWithDetail(detail);

  // Neither outcome touches the row: it stays Added until postAddAndDeleteBooks or its login
  // variant succeeds and settles it.
  shelfOnMain([bookId] {
    auto api = std::make_shared<ZQRBookShelfSyncApi>();
    auto record = std::make_shared<ZQRShelfBookInfo>();
    record->bookId = bookId;
    api->addBooks = {record};
    auto parser = std::make_shared<ZQRBookShelfSyncParser>();
    api->startWithParse(
        parser, [parser](ZQRRequest&) { qCDebug(lcReaderShelf, "%lli", static_cast<long long>(parser->status())); },
        [](ZQRRequest& request) {
          qCDebug(lcReaderShelf).noquote() << request.responseJSONObject().value_or(QJsonValue());
        });
  });

  // Comes after the insert, because it updates an existing row: it clears the try-read mark the
  // insert may just have set for a book with bought chapters.
  if (ZQRChapterStore::purchasedChapterCountOfBookId(bookId) > 0) updateBookBoughtStateForId(bookId);
  // Posted after the row is written, so an observer that reads the shelf finds the book. It does
  // not wait for the upload.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kAddShelfNotification),
                                           const_cast<QObject*>(kZQRAddShelfNotificationSender),
                                           QVariantMap{{QStringLiteral("bookId"), bookId}});
}

void ZQRBookShelfStoreHelper::storeShelfBookWithDetail(const std::shared_ptr<ZQRBookDetail>& detail) {
  if (!detail) return;
  ZQRShelfBookInfo info;
  info.bookId = detail->bookId;
  info.name = detail->name;
  info.cover = detail->cover;
  info.updateState = 0;
  info.updateTime = stringForNowDate();
  // -1 stands for a count not known yet; later increases leave it at -1 until a real count is set.
  info.downloadCount = -1;
  // The mark is for paid books that offer free sections. A free book does not get it, whatever its
  // sections.
  const bool containFree = detail->payType != ZQPayTypeFree && !detail->freeSections.isEmpty();
  shelfInTransaction([&](ZQDatabase& db) {
    // Deleted is also the answer for a book without a row, so this lets both new books and books
    // marked for deletion through. A book already on the shelf keeps its row, place and progress.
    if (operateStateWithBookId(detail->bookId, db) != ZQRShelfOperateDeleted) return;
    // Clears a row still marked Deleted, which would collide with the insert on the UNIQUE bookId.
    // The check, the delete and the insert share one transaction.
    deleteBookInfoWithId(detail->bookId, db);
    insertBookInfo(info, db, ZQRShelfOperateAdded, containFree);
  });
}

void ZQRBookShelfStoreHelper::deleteFromBookShelfWithBookIds(const QList<qint64>& bookIds, SyncCompletion completion) {
  QList<ZQRShelfBookInfoPtr> deletions;
  for (const qint64 bookId : bookIds) {
    // Marking hides the book at once but keeps its row. If the request fails, the row remains as a
    // note for the next postAddAndDeleteBooks to send the deletion again.
    markDeleteBookInfoWithId(bookId);
    auto record = std::make_shared<ZQRShelfBookInfo>();
    record->bookId = bookId;
    record->updateTime = stringForNowDate();
    deletions.append(record);
  }
  // Cached chapters of books that are not in the reading history go, whatever the outcome.
  const auto cleanUnread = [bookIds] {
    // Evaluated when the reply arrives, so a book opened in the meantime, and thus in the history,
    // keeps its chapters.
    for (const qint64 bookId : bookIds)
      if (!ZQRBookHistoryInfo::isAddedBookHistoryInfoForBookId(bookId)) ZQRReadStorageHelper::cleanBookContentWithBookId(bookId);
  };
  shelfOnMain([deletions, bookIds, cleanUnread, completion = std::move(completion)] {
    auto api = std::make_shared<ZQRBookShelfSyncApi>();
    api->deleteBooks = deletions;
    auto parser = std::make_shared<ZQRBookShelfSyncParser>();
    api->startWithParse(
        parser,
        [parser, bookIds, cleanUnread, completion](ZQRRequest&) {
          // The rows go only now that the service has accepted the deletion, and before the
          // completion, so a caller that reloads the shelf there sees the final table.
          for (const qint64 bookId : bookIds) removeHardWithBookInfoId(bookId);
          cleanUnread();
          if (completion) completion(parser->status(), parser->errorMessage());
        },
        [parser, cleanUnread, completion](ZQRRequest&) {
          // The rows are left marked here; only the cached chapters are cleaned.
          cleanUnread();
          if (completion) completion(parser->status(), parser->errorMessage());
        });
  });
}

// ---- reads ------------------------------------------------------------------------------

bool ZQRBookShelfStoreHelper::isAddedBookShelfForBookId(qint64 bookId) { return isStoredBookShelfForBookId(bookId); }

bool ZQRBookShelfStoreHelper::isStoredBookShelfForBookId(qint64 bookId) {
  bool stored = false;
  // A book marked for deletion counts as not on the shelf, the same as one without a row.
  shelfInDatabase([&](ZQDatabase& db) { stored = operateStateWithBookId(bookId, db) != ZQRShelfOperateDeleted; });
  return stored;
}

// Reads on the list queue and delivers on the main thread, newest first. Rows marked Deleted are
// left out. The completion also runs with an empty list when the store cannot open.
void ZQRBookShelfStoreHelper::getBookShelfList(ListCompletion completion) {
  shelfListQueue().async([completion = std::move(completion)] {
    QList<ZQRShelfBookInfoPtr> books;
    shelfInDatabase([&](ZQDatabase& db) {
      auto rs = db.executeQuery(ZQStatement(
          "SELECT * FROM BookShelfStoreTable WHERE operateState = ? OR operateState = ? ORDER BY sequence DESC",
          {qint64(ZQRShelfOperateAdded), qint64(ZQRShelfOperateNormal)}));
      while (rs && rs->next()) books.append(shelfRecordOfRow(*rs, true));
    });
    dispatchMain([completion, books] {
      if (completion) completion(books);
    });
  });
}

// Counts the rows of the table, including those marked Deleted that wait for their upload, so it
// can exceed the length of getBookShelfList.
qint64 ZQRBookShelfStoreHelper::bookShelfInfoCount() {
  qint64 count = 0;
  shelfInDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(ZQStatement("SELECT COUNT(*) FROM BookShelfStoreTable"));
    if (rs && rs->next()) count = rs->longLongForColumn(0);
  });
  return count;
}

// Gives 0 for a book without a row and -1 for a stored count that is not known yet.
qint64 ZQRBookShelfStoreHelper::downloadCountWithBookId(qint64 bookId) {
  qint64 count = 0;
  shelfInDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(ZQStatement("SELECT downloadableCount FROM BookShelfStoreTable WHERE bookId = ?", {bookId}));
    if (rs && rs->next()) count = rs->longLongForColumn(0);
  });
  return count;
}

// The text written by updateBookWithId, for example "3/120"; a null string for a book without a
// row.
QString ZQRBookShelfStoreHelper::getReadedInfoForBookId(qint64 bookId) {
  QString readInfo;
  shelfInDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(ZQStatement("SELECT readInfo FROM BookShelfStoreTable WHERE bookId = ?", {bookId}));
    if (rs && rs->next()) readInfo = rs->stringForColumn(0);
  });
  return readInfo;
}

// Ascending order makes this the lowest number, the bottom of the shelf: the last entry of
// getBookShelfList, not its first. Null when the shelf is empty.
ZQRShelfBookInfoPtr ZQRBookShelfStoreHelper::getFirstBookFromBookShelf() {
  ZQRShelfBookInfoPtr first;
  shelfInDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(ZQStatement(
        "SELECT * FROM BookShelfStoreTable WHERE operateState = ? OR operateState = ? ORDER BY sequence ASC LIMIT 1",
        {qint64(ZQRShelfOperateAdded), qint64(ZQRShelfOperateNormal)}));
    if (rs && rs->next()) first = shelfRecordOfRow(*rs, true);
  });
  return first;
}

// Fills only the book id, the update time and the state, which the uploads pass on. The records
// are too thin to be written back with insertBookInfo or updateBookInfoWithId, which would store
// the missing fields too.
QList<ZQRShelfBookInfoPtr> ZQRBookShelfStoreHelper::booksForOperateState(quint64 state) {
  QList<ZQRShelfBookInfoPtr> books;
  shelfInDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(ZQStatement(
        "SELECT bookId, updateTime FROM BookShelfStoreTable WHERE operateState = ? ORDER BY sequence ASC", {qint64(state)}));
    while (rs && rs->next()) {
      auto info = std::make_shared<ZQRShelfBookInfo>();
      info->bookId = shelfOptionalId(*rs, "bookId");
      info->updateTime = rs->stringForColumn("updateTime");
      info->operateState = state;
      books.append(info);
    }
  });
  return books;
}

// Rows without a collection id still yield an entry, an empty optional, so the list has one entry
// per row of that state.
QList<std::optional<qint64>> ZQRBookShelfStoreHelper::collectionIdsForOperateState(quint64 state) {
  QList<std::optional<qint64>> ids;
  shelfInDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(ZQStatement(
        "SELECT collectionId FROM BookShelfStoreTable WHERE operateState = ? ORDER BY sequence ASC", {qint64(state)}));
    while (rs && rs->next()) ids.append(shelfOptionalId(*rs, "collectionId"));
  });
  return ids;
}

QList<qint64> ZQRBookShelfStoreHelper::bookIdsForOperateState(quint64 state) {
  QList<qint64> ids;
  shelfInDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(ZQStatement(
        "SELECT bookId FROM BookShelfStoreTable WHERE operateState = ? ORDER BY sequence ASC", {qint64(state)}));
    while (rs && rs->next()) ids.append(rs->longLongForColumn(0));
  });
  return ids;
}

// ---- single-row changes -----------------------------------------------------------------

void ZQRBookShelfStoreHelper::updateBookStateForId(qint64 bookId, qint64 readSection, qint64 totalSection) {
  updateBookWithId(bookId, readSection, totalSection);
}

void ZQRBookShelfStoreHelper::updateBookWithId(qint64 bookId, qint64 readSection, qint64 totalSection) {
  // Section 3 of 120 is stored as "3/120". The reading history calls this on each saved position;
  // for a book not on the shelf the UPDATE matches no row and does nothing.
  const QString readInfo = QStringLiteral("%1/%2").arg(readSection).arg(totalSection);
  shelfInDatabase([&](ZQDatabase& db) {
    db.executeUpdate(ZQStatement("UPDATE BookShelfStoreTable SET readInfo = ? WHERE bookId = ?", {readInfo, bookId}));
  });
}

void ZQRBookShelfStoreHelper::updateBookBoughtStateForId(qint64 bookId) { updateBookBoughtStateLocalForId(bookId); }

void ZQRBookShelfStoreHelper::updateBookBoughtStateLocalForId(qint64 bookId) {
  // Clears the try-read mark; the row's other columns and its place stay.
  shelfInDatabase([&](ZQDatabase& db) {
    db.executeUpdate(ZQStatement("UPDATE BookShelfStoreTable SET isContainFree = ? WHERE bookId = ?", {0, bookId}));
  });
}

void ZQRBookShelfStoreHelper::resetUpdateStateWithBookId(qint64 bookId) {
  shelfInDatabase([&](ZQDatabase& db) {
    db.executeUpdate(ZQStatement("UPDATE BookShelfStoreTable SET updateState = ? WHERE bookId = ?", {0, bookId}));
  });
}

void ZQRBookShelfStoreHelper::updateShelfBookWithNewCover(const QString& cover, qint64 bookId) {
  // A row marked Deleted is still in the table but counts as not on the shelf, so its cover is
  // left alone.
  if (!isStoredBookShelfForBookId(bookId)) return;
  shelfInDatabase([&](ZQDatabase& db) {
    db.executeUpdate(
        ZQStatement("UPDATE BookShelfStoreTable SET cover = ? WHERE bookId = ?", {shelfTextOrNull(cover), bookId}));
  });
}

void ZQRBookShelfStoreHelper::updateDownloadCountWithBookIdWithDownloadCount(qint64 bookId, qint64 count) {
  shelfInDatabase([&](ZQDatabase& db) {
    db.executeUpdate(
        ZQStatement("UPDATE BookShelfStoreTable SET downloadableCount = ? WHERE bookId = ?", {count, bookId}));
  });
}

void ZQRBookShelfStoreHelper::updateDownloadCountWithBookIdWithIncreaseCount(qint64 bookId, qint64 increase) {
  // One statement: an increase made meanwhile by another caller is not lost, and -1 (not
  // known yet) stays -1.
  shelfInDatabase([&](ZQDatabase& db) {
    db.executeUpdate(ZQStatement(
        "UPDATE BookShelfStoreTable SET downloadableCount = CASE WHEN downloadableCount = -1 THEN -1 "
        "ELSE IFNULL(downloadableCount, 0) + ? END WHERE bookId = ?",
        {increase, bookId}));
  });
}

void ZQRBookShelfStoreHelper::removeHardAllBookInfo() {
  shelfInDatabase([](ZQDatabase& db) { db.executeUpdate(ZQStatement("DELETE FROM BookShelfStoreTable")); });
}

// Keeps the row for the upload; removeHardWithBookInfoId is the one that takes it out.
void ZQRBookShelfStoreHelper::markDeleteBookInfoWithId(qint64 bookId) {
  shelfInDatabase([&](ZQDatabase& db) { markDeleteBookInfoWithId(bookId, db); });
}

void ZQRBookShelfStoreHelper::removeHardWithBookInfoId(qint64 bookId) {
  // Deleting and renumbering are several statements, hence the transaction.
  shelfInTransaction([&](ZQDatabase& db) { removeHardBookInfoWithId(bookId, db); });
}

void ZQRBookShelfStoreHelper::updateNewAddOperateStateToNormalState() {
  // To be called once an upload has been accepted: afterwards these rows are no longer sent as
  // additions by postAddAndDeleteBooks.
  shelfInDatabase([](ZQDatabase& db) {
    db.executeUpdate(ZQStatement("UPDATE BookShelfStoreTable SET operateState = ? WHERE operateState = ?",
                                 {qint64(ZQRShelfOperateNormal), qint64(ZQRShelfOperateAdded)}));
  });
}

void ZQRBookShelfStoreHelper::updateAllBooksToNewAddState() {
  // Without a WHERE this reaches rows in each state, those marked Deleted included, so the next
  // postAddAndDeleteBooks sends the whole table as additions.
  shelfInDatabase([](ZQDatabase& db) {
    db.executeUpdate(ZQStatement("UPDATE BookShelfStoreTable SET operateState = ?", {qint64(ZQRShelfOperateAdded)}));
  });
}

void ZQRBookShelfStoreHelper::updateBookIdOperateState(qint64 bookId, quint64 state) {
  shelfInDatabase([&](ZQDatabase& db) {
    db.executeUpdate(
        ZQStatement("UPDATE BookShelfStoreTable SET operateState = ? WHERE bookId = ?", {qint64(state), bookId}));
  });
}

void ZQRBookShelfStoreHelper::removeDeletedBookInfos() {
  shelfInTransaction([](ZQDatabase& db) { removeMarkedDeletedBookInfoIndataBase(db); });
}

void ZQRBookShelfStoreHelper::removeHardBookInfosWithOperationState(quint64 state) {
  shelfInTransaction([&](ZQDatabase& db) { removeHardBookInfosWithOperationState(state, db); });
}

// ---- row operations -----------------------------------------------------------------------

void ZQRBookShelfStoreHelper::printBookInfoInDatabase(ZQDatabase& db) {
  // The query runs even when debug lines are off; the text of a row is built only when they are
  // on, because qCDebug skips its arguments otherwise.
  auto rs = db.executeQuery(ZQStatement("SELECT * FROM BookShelfStoreTable ORDER BY sequence ASC"));
  while (rs && rs->next()) {
    const auto info = shelfRecordOfRow(*rs, false);
    qCDebug(lcReaderShelf).noquote() << QStringLiteral(
                                            "name:%1,collectionId:%2,bookId;%3,updateState:%4,updateTime:%5,"
                                            "operateState:%6,sequence:%7,downloadableCount:%8;")
                                            .arg(info->name,
                                                 info->collectionId ? QString::number(*info->collectionId) : QString(),
                                                 QString::number(info->bookIdValue()))
                                            .arg(info->updateState)
                                            .arg(info->updateTime)
                                            .arg(info->operateState)
                                            .arg(info->sequence)
                                            .arg(info->downloadCount);
  }
}

// A missing row reads as Deleted, so callers need a single comparison to learn whether a book is
// on the shelf. Those that must tell a missing row from a marked one have to query the row itself.
quint64 ZQRBookShelfStoreHelper::operateStateWithBookId(qint64 bookId, ZQDatabase& db) {
  auto rs = db.executeQuery(ZQStatement("SELECT operateState FROM BookShelfStoreTable WHERE bookId = ?", {bookId}));
  if (rs && rs->next()) return quint64(std::max<qint64>(0, rs->longLongForColumn(0)));
  return ZQRShelfOperateDeleted;
}

// Returns a record without readInfo and isContainFree; null when the book has no row, marked rows
// being found too.
ZQRShelfBookInfoPtr ZQRBookShelfStoreHelper::queryBookInfoWithBookId(qint64 bookId, ZQDatabase& db) {
  auto rs = db.executeQuery(ZQStatement("SELECT * FROM BookShelfStoreTable WHERE bookId = ?", {bookId}));
  if (rs && rs->next()) return shelfRecordOfRow(*rs, false);
  return nullptr;
}

ZQRShelfBookInfoPtr ZQRBookShelfStoreHelper::queryBookWithSequence(qint64 sequence, ZQDatabase& db) {
  auto rs = db.executeQuery(ZQStatement("SELECT * FROM BookShelfStoreTable WHERE sequence = ?", {sequence}));
  if (rs && rs->next()) return shelfRecordOfRow(*rs, false);
  return nullptr;
}

// readInfo and isContainFree are left NULL. The state stored is the argument, not the record's own
// operateState, and the row goes to the top of the shelf.
void ZQRBookShelfStoreHelper::insertBookInfo(const ZQRShelfBookInfo& info, ZQDatabase& db, quint64 operateState) {
  db.executeUpdate(ZQStatement(
      "INSERT INTO BookShelfStoreTable (collectionId, bookId, name, cover, updateState, updateTime, operateState, "
      "downloadableCount) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {shelfIdOrNull(info.collectionId), shelfIdOrNull(info.bookId), shelfTextOrNull(info.name),
       shelfTextOrNull(info.cover), qint64(info.updateState), shelfTextOrNull(info.updateTime), qint64(operateState),
       info.downloadCount}));
}

// The same insert with the try-read mark given, for a book added on the device or a row that is
// being replaced and must keep its mark.
void ZQRBookShelfStoreHelper::insertBookInfo(const ZQRShelfBookInfo& info, ZQDatabase& db, quint64 operateState,
                                             bool isContainFree) {
  db.executeUpdate(ZQStatement(
      "INSERT INTO BookShelfStoreTable (collectionId, bookId, name, cover, updateState, updateTime, operateState, "
      "downloadableCount, isContainFree) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {shelfIdOrNull(info.collectionId), shelfIdOrNull(info.bookId), shelfTextOrNull(info.name),
       shelfTextOrNull(info.cover), qint64(info.updateState), shelfTextOrNull(info.updateTime), qint64(operateState),
       info.downloadCount, isContainFree ? 1 : 0}));
}

// Rewrites the service's fields in place and settles the row as Normal. The row's sequence,
// updateTime, readInfo and isContainFree are not touched, so place and progress survive.
void ZQRBookShelfStoreHelper::updateBookInfoWithId(qint64 bookId, const ZQRShelfBookInfo& info, ZQDatabase& db) {
  db.executeUpdate(ZQStatement(
      "UPDATE BookShelfStoreTable SET collectionId = ?, name = ?, cover = ?, updateState = ?, downloadableCount = ?, "
      "operateState = ? WHERE bookId = ?",
      {shelfIdOrNull(info.collectionId), shelfTextOrNull(info.name), shelfTextOrNull(info.cover),
       qint64(info.updateState), info.downloadCount, qint64(ZQRShelfOperateNormal), bookId}));
}

// Applies a newer record of the service. A row in the Added state is replaced and moves to the
// top, any other is updated where it stands. A book without a row is ignored; mergeBookInfo
// inserts those.
void ZQRBookShelfStoreHelper::modifyBookInfoWithId(qint64 bookId, const ZQRShelfBookInfo& info, ZQDatabase& db) {
  quint64 state = ZQRShelfOperateDeleted;
  bool containFree = false;
  bool found = false;
  if (auto rs = db.executeQuery(
          ZQStatement("SELECT operateState, isContainFree FROM BookShelfStoreTable WHERE bookId = ?", {bookId}))) {
    if (rs->next()) {
      found = true;
      state = quint64(std::max<qint64>(0, rs->longLongForColumn(0)));
      // Read out before the row is removed, as the insert below needs it and the service's record
      // does not supply it.
      containFree = rs->longLongForColumn(1) != 0;
    }
  }
  if (!found) return;
  if (state == ZQRShelfOperateAdded) {
    // An addition not yet confirmed: the service's newer record takes its place at the top.
    removeHardBookInfoWithId(bookId, db);
    insertBookInfo(info, db, ZQRShelfOperateNormal, containFree);
  } else {
    updateBookInfoWithId(bookId, info, db);
  }
}

void ZQRBookShelfStoreHelper::mergeBookInfo(const ZQRShelfBookInfo& info, ZQDatabase& db) {
  // State 2 marks a book as removed on the service. It is found by collection id, so this comes
  // before the book id check.
  if (info.updateState == 2) {
    removeHardBookInfoWithCollectionId(info.collectionId, db);
    return;
  }
  // A record without a book id names no book: nothing of it is stored.
  if (!info.bookId) return;
  const qint64 bookId = *info.bookId;
  const auto row = queryBookInfoWithBookId(bookId, db);
  if (!row) {
    // A book the table does not know yet goes to the top as Normal, since it comes from the
    // service and needs no upload.
    insertBookInfo(info, db, ZQRShelfOperateNormal);
  } else if (info.updateTime.isNull() || isStringDateLaterThanString(info.updateTime, row->updateTime)) {
    // A record without a time counts as newer. The choice matters for rows in the Added state:
    // here such a row is replaced at the top, while the branch below keeps its place.
    modifyBookInfoWithId(bookId, info, db);
  } else {
    updateBookInfoWithId(bookId, info, db);
  }
}

void ZQRBookShelfStoreHelper::deleteBookInfoWithId(qint64 bookId, ZQDatabase& db) {
  // Leaves a gap in the numbers. That does no harm before an insert of the same book, which takes
  // the top number; to take a book off for good, use removeHardBookInfoWithId, which closes the
  // gap.
  db.executeUpdate(ZQStatement("DELETE FROM BookShelfStoreTable WHERE bookId = ?", {bookId}));
}

void ZQRBookShelfStoreHelper::updateBookSequenceWithId(qint64 bookId, qint64 sequence, ZQDatabase& db) {
  // Other rows are not shifted: as the primary key, the new number must be free, or the statement
  // fails.
  db.executeUpdate(ZQStatement("UPDATE BookShelfStoreTable SET sequence = ? WHERE bookId = ?", {sequence, bookId}));
}

void ZQRBookShelfStoreHelper::markDeleteBookInfoWithId(qint64 bookId, ZQDatabase& db) {
  // The time of the deletion replaces the old one, and booksForOperateState hands it to the
  // upload.
  db.executeUpdate(ZQStatement("UPDATE BookShelfStoreTable SET updateTime = ?, operateState = ? WHERE bookId = ?",
                               {stringForNowDate(), qint64(ZQRShelfOperateDeleted), bookId}));
}

namespace {

// Deletes the row of `sequence` (when one was found) and closes the gap.
void shelfRemoveSequence(std::optional<qint64> sequence, ZQDatabase& db) {
  // Without a match there is neither a row to delete nor a gap to close.
  if (!sequence) return;
  db.executeUpdate(ZQStatement("DELETE FROM BookShelfStoreTable WHERE sequence = ?", {*sequence}));
  ZQRBookShelfStoreHelper::resetSequenceInDatabase(db, *sequence);
}

std::optional<qint64> shelfFirstSequence(ZQDatabase& db, const ZQStatement& query) {
  auto rs = db.executeQuery(query);
  if (rs && rs->next()) return rs->longLongForColumn(0);
  return std::nullopt;
}

}  // namespace

// Finds the book's number, deletes that row and moves the rows above it down. It is several
// statements, so call it inside a transaction.
void ZQRBookShelfStoreHelper::removeHardBookInfoWithId(qint64 bookId, ZQDatabase& db) {
  shelfRemoveSequence(
      shelfFirstSequence(db, ZQStatement("SELECT sequence FROM BookShelfStoreTable WHERE bookId = ?", {bookId})), db);
}

void ZQRBookShelfStoreHelper::removeHardBookInfoWithCollectionId(std::optional<qint64> collectionId, ZQDatabase& db) {
  // "= ?" with NULL matches nothing: a record without a collection id removes no row.
  shelfRemoveSequence(
      shelfFirstSequence(db, ZQStatement("SELECT sequence FROM BookShelfStoreTable WHERE collectionId = ?",
                                         {shelfIdOrNull(collectionId)})),
      db);
}

void ZQRBookShelfStoreHelper::removeHardBookInfosWithOperationState(quint64 state, ZQDatabase& db) {
  qint64 count = 0;
  if (auto rs = db.executeQuery(
          ZQStatement("SELECT COUNT(*) FROM BookShelfStoreTable WHERE operateState = ?", {qint64(state)})))
    if (rs->next()) count = rs->longLongForColumn(0);
  // The lowest match is looked up afresh in each round, because closing a gap renumbers the rows
  // above. With rows 1 to 5 and matches at 2 and 4, removing 2 turns 4 into 3, and a number noted
  // earlier would hit the wrong book. The count taken beforehand bounds the loop even if a delete
  // fails.
  for (qint64 i = 0; i < count; ++i) {
    shelfRemoveSequence(shelfFirstSequence(db, ZQStatement("SELECT sequence FROM BookShelfStoreTable WHERE "
                                                           "operateState = ? ORDER BY sequence ASC LIMIT 1",
                                                           {qint64(state)})),
                        db);
  }
}

void ZQRBookShelfStoreHelper::removeMarkedDeletedBookInfoIndataBase(ZQDatabase& db) {
  removeHardBookInfosWithOperationState(ZQRShelfOperateDeleted, db);
}

void ZQRBookShelfStoreHelper::resetSequenceInDatabase(ZQDatabase& db, qint64 deletedSequence) {
  // Row by row, lowest first: one "sequence - 1" over all rows could meet a row still
  // holding the value it moves to.
  QList<qint64> sequences;
  // The numbers are read completely before the first change. After deleting 2 of rows 1 to 5, the
  // list is 3, 4, 5, and they become 2, 3, 4 in that order, each moving to a number just vacated.
  if (auto rs = db.executeQuery(ZQStatement(
          "SELECT sequence FROM BookShelfStoreTable WHERE sequence > ? ORDER BY sequence ASC", {deletedSequence})))
    while (rs->next()) sequences.append(rs->longLongForColumn(0));
  for (const qint64 sequence : sequences)
    db.executeUpdate(
        ZQStatement("UPDATE BookShelfStoreTable SET sequence = ? WHERE sequence = ?", {sequence - 1, sequence}));
}

// ---- synchronisation ----------------------------------------------------------------------

namespace {

// Sends both lists in one request and folds the two callbacks into `done`, with a flag for which
// of them ran. Must be called on the main thread, which its callers ensure with shelfOnMain.
void shelfSendUpload(const QList<ZQRShelfBookInfoPtr>& additions, const QList<ZQRShelfBookInfoPtr>& deletions,
                     std::function<void(bool succeeded, quint64 status, const QString& message)> done) {
  auto api = std::make_shared<ZQRBookShelfSyncApi>();
  api->addBooks = additions;
  api->deleteBooks = deletions;
  auto parser = std::make_shared<ZQRBookShelfSyncParser>();
  api->startWithParse(
      parser, [parser, done](ZQRRequest&) { done(true, parser->status(), parser->errorMessage()); },
      [parser, done](ZQRRequest&) { done(false, parser->status(), parser->errorMessage()); });
}

// `ids` names the collection entries the device already holds; the automatic pull passes none. The
// parser is handed on whole, because callers need its books on success and its status on failure.
void shelfSendPull(const QList<std::optional<qint64>>& ids,
                   std::function<void(bool succeeded, const std::shared_ptr<ZQRShelfBookListParser>& parser)> done) {
  auto api = std::make_shared<ZQRShelfBookListApi>();
  api->localShelfBookIds = ids;
  auto parser = std::make_shared<ZQRShelfBookListParser>();
  api->startWithParse(
      parser, [parser, done](ZQRRequest&) { done(true, parser); }, [parser, done](ZQRRequest&) { done(false, parser); });
}

}  // namespace

void ZQRBookShelfStoreHelper::syncBookShelfWithType(int type, SyncCompletion completion) {
  // The upload comes first because the automatic pull empties the table, and waiting additions
  // should have reached the service by then.
  postAddAndDeleteBooks([type, completion = std::move(completion)](quint64 status, const QString& message) {
    // Statuses 0 and 2 both go on to the pull; any other ends the sync with the upload's status
    // and message. Type 1 merges into the existing shelf, every other type replaces it.
    if (status == 0 || status == 2) {
      if (type == 1)
        pullBooksManual(completion);
      else
        pullBooksAuto(completion);
      return;
    }
    if (completion) completion(status, message);
  });
}

void ZQRBookShelfStoreHelper::postAddAndDeleteBooks(SyncCompletion completion) {
  const auto additions = booksForOperateState(ZQRShelfOperateAdded);
  const auto deletions = booksForOperateState(ZQRShelfOperateDeleted);
  // With nothing waiting, the completion runs at once on the calling thread, with status 0 and a
  // null message, and no request is made.
  if (additions.isEmpty() && deletions.isEmpty()) {
    if (completion) completion(0, QString());
    return;
  }
  shelfOnMain([additions, deletions, completion = std::move(completion)] {
    shelfSendUpload(additions, deletions, [completion](bool succeeded, quint64 status, const QString& message) {
      if (succeeded) {
        // Only an accepted upload changes the rows: additions become Normal and marked rows leave
        // the table. After a failure both keep their state and are collected again by the next
        // call.
        updateNewAddOperateStateToNormalState();
        removeDeletedBookInfos();
        if (completion) completion(0, QStringLiteral("同步成功！"));
        return;
      }
      if (completion) completion(status, message);
    });
  });
}

void ZQRBookShelfStoreHelper::postAddAndDeleteBooksWhenLogin(SyncCompletion completion) {
  // Settled books are sent as well, so the account receives the whole visible shelf and not just
  // the changes since the last upload.
  const auto additions = booksForOperateState(ZQRShelfOperateAdded) + booksForOperateState(ZQRShelfOperateNormal);
  const auto deletions = booksForOperateState(ZQRShelfOperateDeleted);
  if (additions.isEmpty() && !deletions.isEmpty()) {
    if (completion) completion(0, QString());
    return;
  }
  shelfOnMain([additions, deletions, completion = std::move(completion)] {
    shelfSendUpload(additions, deletions, [completion](bool succeeded, quint64 status, const QString& message) {
      // Additions are settled, but rows marked Deleted stay in the table; removing them is left to
      // postAddAndDeleteBooks. The parser's own status and message are passed on in both outcomes.
      if (succeeded) updateNewAddOperateStateToNormalState();
      if (completion) completion(status, message);
    });
  });
}

void ZQRBookShelfStoreHelper::pullBooksManual(SyncCompletion completion) {
  // Sends the collection ids of the visible rows, additions first; rows marked Deleted are not
  // named.
  const auto ids = collectionIdsForOperateState(ZQRShelfOperateAdded) + collectionIdsForOperateState(ZQRShelfOperateNormal);
  shelfOnMain([ids, completion = std::move(completion)] {
    shelfSendPull(ids, [completion](bool succeeded, const std::shared_ptr<ZQRShelfBookListParser>& parser) {
      if (succeeded) {
        // Merged before the completion runs, so a caller can reload the shelf there. An empty
        // reply leaves the table unchanged.
        mergeBookInfoList(parser->books());
        if (completion) completion(0, QStringLiteral("同步成功！"));
        return;
      }
      if (completion) completion(parser->status(), parser->errorMessage());
    });
  });
}

void ZQRBookShelfStoreHelper::pullBooksAuto(SyncCompletion completion) {
  shelfOnMain([completion = std::move(completion)] {
    shelfSendPull({}, [completion](bool succeeded, const std::shared_ptr<ZQRShelfBookListParser>& parser) {
      if (!succeeded) {
        if (completion) completion(parser->status(), parser->errorMessage());
        return;
      }
      // The table is replaced by the service's list, but the progress and the try-read mark
      // are the device's own: they go back onto the rows of the same books.
      struct Kept {
        QVariant readInfo;
        QVariant isContainFree;
      };
      // All in one transaction: a crash half-way keeps the old shelf, never an empty one
      // or one without its progress.
      const QList<ZQRShelfBookInfoPtr> books = parser->books();
      const bool loggedIn = ZQUserManager::shareUserManager().clientIsLogin();
      QList<std::pair<qint64, QString>> covers;
      const bool merged = shelfInTransaction([&](ZQDatabase& db) {
        // Filled before the DELETE below, after which the old values could no longer be read. It
        // is keyed by book id, as the sequence numbers are given out anew.
        QHash<qint64, Kept> kept;
        if (auto rs = db.executeQuery(ZQStatement("SELECT bookId, readInfo, isContainFree FROM BookShelfStoreTable"))) {
          while (rs->next()) {
            // Without a book id there is no key to find the new row by.
            if (rs->columnIsNull(0)) continue;
            kept.insert(rs->longLongForColumn(0),
                        Kept{rs->columnIsNull(1) ? QVariant() : QVariant(rs->stringForColumn(1)),
                             rs->columnIsNull(2) ? QVariant() : QVariant(rs->longLongForColumn(2))});
          }
        }
        db.executeUpdate(ZQStatement("DELETE FROM BookShelfStoreTable"));
        // An empty list skips the merge, and the shelf stays empty: here the service's list
        // replaces the table, unlike in mergeBookInfoList.
        if (!books.isEmpty()) covers = shelfMergeInto(db, books, loggedIn);
        // Runs after the merge, since the inserts leave both columns without the old values. A
        // book that is no longer in the list has no row, so its UPDATE changes nothing.
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
          db.executeUpdate(ZQStatement("UPDATE BookShelfStoreTable SET readInfo = ?, isContainFree = ? WHERE bookId = ?",
                                       {it->readInfo, it->isContainFree, it.key()}));
      });
      // Held back until the shelf's transaction is over, and skipped when it was rolled back, so
      // the history does not take covers from a list that was not stored.
      if (merged) shelfUpdateHistoryCovers(covers);
      if (completion) completion(0, QStringLiteral("同步成功！"));
    });
  });
}

void ZQRBookShelfStoreHelper::mergeBookInfoList(const QList<ZQRShelfBookInfoPtr>& books) {
  // Returns before the login check, so an empty list does not clear rows that lack a collection id
  // either.
  if (books.isEmpty()) return;
  const bool loggedIn = ZQUserManager::shareUserManager().clientIsLogin();
  QList<std::pair<qint64, QString>> covers;
  if (shelfInTransaction([&](ZQDatabase& db) { covers = shelfMergeInto(db, books, loggedIn); }))
    shelfUpdateHistoryCovers(covers);
}

}  // namespace zq
