/*
 * Keeps a reading history in an SQLite table, one row per book, with the row's sequence number as
 * its age. Every operation gets the shared queue from dbQueue and does its SQL inside inDatabase.
 * Adding a book gives it the highest sequence, and once the table exceeds kMaxEntries the row with
 * the lowest one is dropped. A mutex guards only the shared queue pointer, not the SQL.
 */
#include "reader/ZQRBookHistoryInfo.h"

#include <QDateTime>
#include <QDir>
#include <mutex>

#include "data/ZQDBQueue.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "platform/foundation/Paths.h"

namespace zq {

namespace {

std::mutex g_queueMutex;
std::shared_ptr<ZQDBQueue>& queueSlot() {
  static std::shared_ptr<ZQDBQueue> queue;
  return queue;
}

// The store's queue, opened on first use; the table is made (when missing) every time it
// is handed out. None when the file cannot be opened: every operation then does nothing.
std::shared_ptr<ZQDBQueue> dbQueue() {
  std::shared_ptr<ZQDBQueue> queue;
  {
    std::lock_guard lock(g_queueMutex);
    auto& slot = queueSlot();
    if (!slot) {
      auto opened = std::make_shared<ZQDBQueue>(ZQRBookHistoryInfo::BookShelfStorePath(), QStringLiteral("zq.reader.history"));
      // A failed open is not stored in the slot, so the next call tries again.
      if (!opened->isOpen()) return nullptr;
      slot = std::move(opened);
    }
    // The copy keeps the queue alive for this caller even if resetStore empties the slot
    // meanwhile, and lets the mutex go before any SQL runs.
    queue = slot;
  }
  queue->inDatabase([](ZQDatabase& db) {
    db.executeUpdate(ZQStatement(
        "create table if not exists BookHistoryStoreTable (sequence INTEGER PRIMARY KEY, bookId INTEGER UNIQUE, "
        "name TEXT, cover TEXT, chapterId INTEGER, chapterSection INTEGER, totalSection INTEGER, "
        "chapterPageOffset INTEGER, createTime TEXT, characterOffset INTEGER);"));
  });
  return queue;
}

// The result set must already stand on a row: callers check next() first.
std::shared_ptr<ZQRBookHistoryInfo> readRow(const ZQResultSet& rs) {
  auto info = std::make_shared<ZQRBookHistoryInfo>();
  info->bookId = rs.longLongForColumn("bookId");
  info->name = rs.stringForColumn("name");
  info->cover = rs.stringForColumn("cover");
  info->chapterId = rs.longLongForColumn("chapterId");
  info->chapterSection = rs.longLongForColumn("chapterSection");
  info->totalSection = rs.longLongForColumn("totalSection");
  info->chapterPageOffset = rs.longLongForColumn("chapterPageOffset");
  info->createTime = rs.stringForColumn("createTime");
  info->characterOffset = rs.longLongForColumn("characterOffset");
  return info;
}

// Deletes the book's row and closes up the sequences above it.
void deleteStoreForBookId(ZQDatabase& db, qint64 bookId) {
  // Zero stands for "no such book", since SQLite numbers these rows from 1; the renumbering is
  // then skipped. With sequences 1, 2, 3, deleting the first leaves 2 and 3, which become 1 and 2.
  qint64 sequence = 0;
  if (auto rs = db.executeQuery(ZQStatement("SELECT sequence FROM BookHistoryStoreTable WHERE bookId = ?", {bookId})))
    if (rs->next()) sequence = rs->longLongForColumn(0);
  db.executeUpdate(ZQStatement("DELETE FROM BookHistoryStoreTable WHERE bookId = ?", {bookId}));
  if (sequence > 0)
    db.executeUpdate(
        ZQStatement("UPDATE BookHistoryStoreTable SET sequence = sequence - 1 WHERE sequence > ?", {sequence}));
}

}  // namespace

QString ZQRBookHistoryInfo::BookShelfStorePath() {
  const QString folder = Paths::caches() + QStringLiteral("/BookShelfStore");
  // SQLite creates a missing file but not a missing folder, so the folder is made first. mkpath
  // also succeeds when it already exists.
  if (!QDir().mkpath(folder)) return folder;
  return folder + QStringLiteral("/BookShelfStore.sqlite");
}

// Null means either that the book has no row or that the store could not be opened;
// isAddedBookHistoryInfoForBookId answers false for both.
std::shared_ptr<ZQRBookHistoryInfo> ZQRBookHistoryInfo::getBookHistoryInfoForBookId(qint64 bookId) {
  std::shared_ptr<ZQRBookHistoryInfo> found;
  if (auto queue = dbQueue())
    queue->inDatabase([&](ZQDatabase& db) {
      auto rs = db.executeQuery(ZQStatement("SELECT * FROM BookHistoryStoreTable WHERE bookId = ?", {bookId}));
      if (rs && rs->next()) found = readRow(*rs);
    });
  return found;
}

bool ZQRBookHistoryInfo::isAddedBookHistoryInfoForBookId(qint64 bookId) {
  return getBookHistoryInfoForBookId(bookId) != nullptr;
}

qint64 ZQRBookHistoryInfo::bookHistoryInfoCount() {
  qint64 count = 0;
  if (auto queue = dbQueue())
    queue->inDatabase([&](ZQDatabase& db) {
      auto rs = db.executeQuery(ZQStatement("SELECT COUNT(*) FROM BookHistoryStoreTable"));
      if (rs && rs->next()) count = rs->longLongForColumn(0);
    });
  return count;
}

void ZQRBookHistoryInfo::addStoreBookHistoryInfo(const std::shared_ptr<ZQRBookHistoryInfo>& info) {
  if (!info) return;
  auto queue = dbQueue();
  if (!queue) return;
  const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  queue->inDatabase([&](ZQDatabase& db) {
    // bookId is unique, so the old row must go before the insert. The insert names no sequence,
    // and SQLite then assigns the highest plus one: re-adding the book at 1 among 1, 2, 3 leaves
    // 2, 3, 4, with that book now newest. The gap does no harm, because eviction looks only at the
    // order.
    db.executeUpdate(ZQStatement("DELETE FROM BookHistoryStoreTable WHERE bookId = ?", {info->bookId}));
    // The time stored is that of this call; info->createTime is neither read nor updated.
    db.executeUpdate(ZQStatement(
        "INSERT INTO BookHistoryStoreTable (bookId, name, cover, chapterId, chapterSection, totalSection, "
        "chapterPageOffset, createTime, characterOffset) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {info->bookId, info->name, info->cover, info->chapterId, info->chapterSection, info->totalSection,
         info->chapterPageOffset, now, info->characterOffset}));
  });
  // The count enters the queue by itself, so it is taken between the two inDatabase blocks and not
  // inside one. An add raises it by at most one, so removing a single row is enough to return to
  // the limit.
  if (bookHistoryInfoCount() <= kMaxEntries) return;
  queue->inDatabase([&](ZQDatabase& db) {
    // Stays -1 when the query gives no row, and nothing is deleted then.
    qint64 oldest = -1;
    if (auto rs = db.executeQuery(ZQStatement("SELECT bookId FROM BookHistoryStoreTable ORDER BY sequence ASC LIMIT 1")))
      if (rs->next()) oldest = rs->longLongForColumn(0);
    if (oldest > 0) deleteStoreForBookId(db, oldest);
  });
}

void ZQRBookHistoryInfo::removeHardBookHistory() {
  if (auto queue = dbQueue())
    queue->inDatabase([](ZQDatabase& db) { db.executeUpdate(ZQStatement("DELETE FROM BookHistoryStoreTable")); });
}

// Drops only the shared pointer and leaves the stored rows alone. The next operation works out the
// path again and opens a new queue.
void ZQRBookHistoryInfo::resetStore() {
  std::lock_guard lock(g_queueMutex);
  queueSlot().reset();
}

}  // namespace zq
