/*
 * Keeps the reading history as one row per book, numbered by `sequence` so that the highest number
 * is the newest entry. A save deletes the book's row and inserts it again, which gives it a new
 * top number, and the lowest number is dropped once the table exceeds its limit. The public
 * operations add what lies outside the table: the shelf's progress, the upload and the cleaning of
 * cached chapters. The store operations beneath them only write rows, and the ones taking a
 * ZQDatabase run on a connection that is already open, so they can be combined in one transaction.
 */
#include "reader/bookshelf/ZQRBookHistoryInfo.h"

#include <QCoreApplication>
#include <QThread>

#include "base/NSDate.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "platform/foundation/Dispatch.h"
#include "reader/bookshelf/ZQRBookShelfDBQueue.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/bookshelf/ZQRHistorySyncApi.h"
#include "reader/text/ZQRReadStorageHelper.h"

namespace zq {

namespace {

// A function-local static, so the queue object is built on first use, while the connection is
// opened later by fetch(). As `sequence` is SQLite's INTEGER PRIMARY KEY, an insert that omits it
// gets the highest number plus one.
ZQRBookShelfDBQueue& historyStoreQueue() {
  static ZQRBookShelfDBQueue queue(
      "zq.reader.history",
      "create table if not exists BookHistoryStoreTable (sequence INTEGER PRIMARY KEY, bookId INTEGER UNIQUE, "
      "name TEXT, cover TEXT, chapterId INTEGER, chapterSection INTEGER, totalSection INTEGER, "
      "chapterPageOffset INTEGER, createTime TEXT, characterOffset INTEGER);");
  return queue;
}

void historyInDatabase(const std::function<void(ZQDatabase&)>& block) {
  // Without a store the block is skipped, so callers set their result to the "nothing found" value
  // beforehand.
  if (auto queue = ZQRBookHistoryInfo::dbQueue()) queue->inDatabase(block);
}

// A write of several statements, kept whole or not at all: a reading position is saved on
// every page turn, and a crash between its delete and its insert must not leave the book
// without its row.
void historyInTransaction(const std::function<void(ZQDatabase&)>& block) {
  if (auto queue = ZQRBookHistoryInfo::dbQueue()) queue->inTransaction(block);
}

// Reads columns by name, so the query must select all of them, as "SELECT *" does.
ZQRBookHistoryInfo::Ptr historyRecordOfRow(const ZQResultSet& rs) {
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

ZQRBookHistoryInfo::Ptr historyOneRow(const ZQStatement& query) {
  ZQRBookHistoryInfo::Ptr found;
  historyInDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(query);
    if (rs && rs->next()) found = historyRecordOfRow(*rs);
  });
  return found;
}

// Moves every row above `sequence` down by one, lowest first, so that no two rows ever
// share a value on the way.
void historyCloseUp(ZQDatabase& db, qint64 sequence) {
  // The numbers are collected before the first UPDATE, so the rows are not changed while the query
  // is still stepping through them. With rows 1 to 5 and 2 deleted, 3 becomes 2, then 4 becomes 3,
  // then 5 becomes 4.
  QList<qint64> above;
  if (auto rs = db.executeQuery(ZQStatement(
          "SELECT sequence FROM BookHistoryStoreTable WHERE sequence > ? ORDER BY sequence ASC", {sequence})))
    while (rs->next()) above.append(rs->longLongForColumn(0));
  for (const qint64 s : above)
    db.executeUpdate(ZQStatement("UPDATE BookHistoryStoreTable SET sequence = ? WHERE sequence = ?", {s - 1, s}));
}

// The upload goes out from the main thread, where the request layer lives.
void historyUploadOnMain() {
  // Without an application object there is no thread to compare with, and the upload is queued
  // through dispatchMain.
  const auto* app = QCoreApplication::instance();
  if (app && QThread::currentThread() == app->thread())
    ZQRBookHistoryInfo::syncHistoryInfo();
  else
    dispatchMain([] { ZQRBookHistoryInfo::syncHistoryInfo(); });
}

}  // namespace

std::shared_ptr<ZQDBQueue> ZQRBookHistoryInfo::dbQueue() { return historyStoreQueue().fetch(); }

void ZQRBookHistoryInfo::resetStore() { historyStoreQueue().reset(); }

void ZQRBookHistoryInfo::addBookHistoryInfo(const Ptr& info) {
  if (!info) return;
  // Asked before the save, which would make the answer true for every book. A later page turn in
  // the same book therefore writes locally without an upload.
  const bool known = isAddedBookHistoryInfoForBookId(info->bookId);
  addStoreBookHistoryInfo(info);
  // Runs after the history transaction has ended: the shelf writes the same file through its own
  // connection and would wait for that transaction.
  ZQRBookShelfStoreHelper::updateBookStateForId(info->bookId, info->chapterSection, info->totalSection);
  if (!known) historyUploadOnMain();
}

void ZQRBookHistoryInfo::deleteBookHistoryInfoForBookId(qint64 bookId) {
  deleteStoreBookHistoryInfoForBookId(bookId);
  historyUploadOnMain();
  // The chapters stay cached while the shelf still holds the book.
  if (!ZQRBookShelfStoreHelper::isAddedBookShelfForBookId(bookId)) ZQRReadStorageHelper::cleanBookContentWithBookId(bookId);
}

void ZQRBookHistoryInfo::deleteBookHistoryInfoForSequence(qint64 sequence) {
  // The row is addressed by its number alone, so no book id is at hand here and cached chapters
  // are left as they are.
  deleteStoreBookHistoryInfoForSequence(sequence);
  historyUploadOnMain();
}

QList<ZQRBookHistoryInfo::Ptr> ZQRBookHistoryInfo::getBookHistoryInfoListForLength(qint64 length) {
  QList<Ptr> list;
  // SQLite takes a negative LIMIT as no limit at all, so such lengths must be stopped before the
  // query.
  if (length <= 0) return list;
  historyInDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(
        ZQStatement("SELECT * FROM BookHistoryStoreTable ORDER BY sequence DESC LIMIT ? OFFSET 0", {length}));
    while (rs && rs->next()) list.append(historyRecordOfRow(*rs));
  });
  return list;
}

ZQRBookHistoryInfo::Ptr ZQRBookHistoryInfo::getBookHistoryInfoForBookId(qint64 bookId) {
  return historyOneRow(ZQStatement("SELECT * FROM BookHistoryStoreTable WHERE bookId = ?", {bookId}));
}

ZQRBookHistoryInfo::Ptr ZQRBookHistoryInfo::getBookHistoryInfoForIndex(qint64 sequence) {
  return historyOneRow(ZQStatement("SELECT * FROM BookHistoryStoreTable WHERE sequence = ?", {sequence}));
}

bool ZQRBookHistoryInfo::isAddedBookHistoryInfoForBookId(qint64 bookId) {
  bool found = false;
  historyInDatabase([&](ZQDatabase& db) { found = sequenceWithHistoryBookId(bookId, db).has_value(); });
  return found;
}

qint64 ZQRBookHistoryInfo::bookHistoryInfoCount() {
  qint64 count = 0;
  historyInDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(ZQStatement("SELECT COUNT(*) FROM BookHistoryStoreTable"));
    if (rs && rs->next()) count = rs->longLongForColumn(0);
  });
  return count;
}

void ZQRBookHistoryInfo::updateBookHistoryCover(const QString& cover, qint64 bookId) {
  historyInDatabase([&](ZQDatabase& db) {
    db.executeUpdate(ZQStatement("UPDATE BookHistoryStoreTable SET cover = ? WHERE bookId = ?",
                                 {cover.isNull() ? QVariant() : QVariant(cover), bookId}));
  });
}

void ZQRBookHistoryInfo::syncHistoryInfo(std::function<void(quint64 status)> completion) {
  auto api = std::make_shared<ZQRHistorySyncApi>();
  // A limit far above kMaxEntries, which amounts to the whole history.
  api->historyInfos = getBookHistoryInfoListForLength(2147483647);
  auto parser = std::make_shared<ZQRHistorySyncParser>();
  api->startWithParse(
      parser, [completion](ZQRRequest&) { if (completion) completion(0); },
      [completion](ZQRRequest&) { if (completion) completion(100); });
}

void ZQRBookHistoryInfo::removeHardBookHistory() {
  historyInDatabase([](ZQDatabase& db) { db.executeUpdate(ZQStatement("DELETE FROM BookHistoryStoreTable")); });
}

void ZQRBookHistoryInfo::addStoreBookHistoryInfo(const Ptr& info) {
  if (!info) return;
  // The time goes onto a copy, so the caller's record keeps its own createTime.
  ZQRBookHistoryInfo stamped = *info;
  stamped.createTime = stringForNowDate();
  historyInTransaction([&](ZQDatabase& db) {
    // The old row must go first because bookId is UNIQUE. Saving the book at 1 of rows 1, 2, 3
    // leaves 2, 3 and inserts it as 4; the gap at the bottom does not disturb the order.
    deleteBookHistoryInfoWithId(stamped.bookId, db);
    insertBookHistoryInfo(stamped, db);
  });
  // The 21st book pushes out the oldest one. Counting and trimming come after the transaction, as
  // each opens the store's queue itself.
  if (bookHistoryInfoCount() > kMaxEntries) deleteLastBookHistoryInfo();
}

void ZQRBookHistoryInfo::deleteStoreBookHistoryInfoForBookId(qint64 bookId) {
  historyInTransaction([&](ZQDatabase& db) {
    // Read before the delete, since afterwards nothing tells which numbers have to move down. A
    // book without a row gives no number, and nothing is closed up.
    const std::optional<qint64> sequence = sequenceWithHistoryBookId(bookId, db);
    deleteBookHistoryInfoWithId(bookId, db);
    if (sequence && *sequence > 0) historyCloseUp(db, *sequence);
  });
}

void ZQRBookHistoryInfo::deleteStoreBookHistoryInfoForSequence(qint64 sequence) {
  historyInTransaction([&](ZQDatabase& db) {
    db.executeUpdate(ZQStatement("DELETE FROM BookHistoryStoreTable WHERE sequence = ?", {sequence}));
    if (sequence > 0) historyCloseUp(db, sequence);
  });
}

void ZQRBookHistoryInfo::deleteLastBookHistoryInfo() {
  qint64 oldest = -1;
  historyInDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(ZQStatement("SELECT bookId FROM BookHistoryStoreTable ORDER BY sequence ASC LIMIT 1"));
    if (rs && rs->next()) oldest = rs->longLongForColumn(0);
  });
  // An empty table leaves -1, and nothing is deleted.
  if (oldest > 0) deleteStoreBookHistoryInfoForBookId(oldest);
}

void ZQRBookHistoryInfo::insertBookHistoryInfo(const ZQRBookHistoryInfo& info, ZQDatabase& db) {
  // A null string is stored as NULL, an empty one as empty text.
  const auto text = [](const QString& s) { return s.isNull() ? QVariant() : QVariant(s); };
  db.executeUpdate(ZQStatement(
      "INSERT INTO BookHistoryStoreTable (bookId, name, cover, chapterId, chapterSection, totalSection, "
      "chapterPageOffset, createTime, characterOffset) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {info.bookId, text(info.name), text(info.cover), info.chapterId, info.chapterSection, info.totalSection,
       info.chapterPageOffset, text(info.createTime), info.characterOffset}));
}

// Leaves the numbers above the row as they are; a caller that wants no gap closes it up in the
// same transaction.
void ZQRBookHistoryInfo::deleteBookHistoryInfoWithId(qint64 bookId, ZQDatabase& db) {
  db.executeUpdate(ZQStatement("DELETE FROM BookHistoryStoreTable WHERE bookId = ?", {bookId}));
}

std::optional<qint64> ZQRBookHistoryInfo::sequenceWithHistoryBookId(qint64 bookId, ZQDatabase& db) {
  auto rs = db.executeQuery(ZQStatement("SELECT sequence FROM BookHistoryStoreTable WHERE bookId = ?", {bookId}));
  if (rs && rs->next()) return rs->longLongForColumn(0);
  return std::nullopt;
}

}  // namespace zq
