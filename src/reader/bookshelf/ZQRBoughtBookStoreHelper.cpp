/*
 * Keeps the bought books in one SQLite table that is reached through a single shared queue object.
 * A merge first marks the books on the shelf, then rewrites their rows in one transaction with
 * rising stamps, and the read sorts by those stamps to give the list order back. When no queue can
 * be fetched, writes do nothing and reads come back empty.
 */
#include "reader/bookshelf/ZQRBoughtBookStoreHelper.h"

#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "platform/foundation/Clock.h"
#include "reader/bookshelf/ZQRBookShelfDBQueue.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"

namespace zq {

namespace {

// The static is built on the first call and shared from then on, so dbQueue() and resetStore() act
// on the same object.
ZQRBookShelfDBQueue& boughtStoreQueue() {
  static ZQRBookShelfDBQueue queue("zq.reader.bought",
                                   "create table if not exists BoughtBookStoreTable (bookId INTEGER primary key, "
                                   "name TEXT, cover TEXT, author TEXT, description TEXT, updateState INTEGER, "
                                   "updateDate DATE);");
  return queue;
}

void boughtInDatabase(const std::function<void(ZQDatabase&)>& block) {
  if (auto queue = ZQRBoughtBookStoreHelper::dbQueue()) queue->inDatabase(block);
}

// The stored list is replaced whole or not at all: a crash between a book's delete and its
// insert would drop it from the list.
void boughtInTransaction(const std::function<void(ZQDatabase&)>& block) {
  if (auto queue = ZQRBoughtBookStoreHelper::dbQueue()) queue->inTransaction(block);
}

// Null text is stored as SQL NULL, while an empty but non-null string stays text.
QVariant boughtTextOrNull(const QString& text) { return text.isNull() ? QVariant() : QVariant(text); }

}  // namespace

std::shared_ptr<ZQDBQueue> ZQRBoughtBookStoreHelper::dbQueue() { return boughtStoreQueue().fetch(); }

void ZQRBoughtBookStoreHelper::resetStore() { boughtStoreQueue().reset(); }

// Books that are not in the list keep their rows and their earlier stamps. The test on bookId asks
// whether an id is present, so an id of 0 counts as one.
void ZQRBoughtBookStoreHelper::mergeBookInfoList(const QList<ZQRBoughtBookInfoPtr>& books) {
  for (const auto& book : books)
    if (book && book->bookId) ZQRBookShelfStoreHelper::updateBookBoughtStateForId(*book->bookId);
  // Rows written in one merge get strictly increasing stamps (a microsecond apart), so the
  // list reads back in its own order even when the clock does not move meanwhile.
  const double now = Clock::current()->nowSeconds();
  // With now = 1000, three books are stamped 1000, 1000.000001 and 1000.000002. A double holding
  // present-day seconds resolves about a quarter of a microsecond, so the steps survive.
  boughtInTransaction([&](ZQDatabase& db) {
    for (qsizetype i = 0; i < books.size(); ++i) mergeBookInfo(books.at(i), db, now + double(i) * 1e-6);
  });
}

// Delete and insert together replace the row, so both must run in the caller's transaction. If an
// id occurs twice in a list, the later record wins and takes the later place.
void ZQRBoughtBookStoreHelper::mergeBookInfo(const ZQRBoughtBookInfoPtr& info, ZQDatabase& db, double updateDate) {
  // A record without a book id names no row.
  if (!info || !info->bookId) return;
  const QVariant bookId = info->bookId ? QVariant(*info->bookId) : QVariant();
  db.executeUpdate(ZQStatement("DELETE FROM BoughtBookStoreTable WHERE bookId = ?", {bookId}));
  db.executeUpdate(ZQStatement(
      "INSERT INTO BoughtBookStoreTable (bookId, name, cover, author, description, updateState, updateDate) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)",
      {bookId, boughtTextOrNull(info->name), boughtTextOrNull(info->cover), boughtTextOrNull(info->author),
       boughtTextOrNull(info->desc), qint64(info->status), updateDate}));
}

QList<ZQRBoughtBookInfoPtr> ZQRBoughtBookStoreHelper::getBookInfoList() {
  QList<ZQRBoughtBookInfoPtr> books;
  // The block fills a local that is returned afterwards, which relies on inDatabase finishing the
  // block before it returns.
  boughtInDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(ZQStatement("SELECT * FROM BoughtBookStoreTable ORDER BY updateDate ASC"));
    while (rs && rs->next()) {
      auto info = std::make_shared<ZQRBoughtBookInfo>();
      if (!rs->columnIsNull("bookId")) info->bookId = rs->longLongForColumn("bookId");
      info->name = rs->stringForColumn("name");
      info->cover = rs->stringForColumn("cover");
      info->author = rs->stringForColumn("author");
      info->desc = rs->stringForColumn("description");
      // Clamped before the cast, since -1 would otherwise turn into the largest quint64.
      info->status = quint64(std::max<qint64>(0, rs->longLongForColumn("updateState")));
      books.append(info);
    }
  });
  return books;
}

void ZQRBoughtBookStoreHelper::removeHardAllBoughtBook() {
  boughtInDatabase([](ZQDatabase& db) { db.executeUpdate(ZQStatement("DELETE FROM BoughtBookStoreTable")); });
}

bool ZQRBoughtBookStoreHelper::updateBoughtBookStoreTableToVersion1() {
  bool added = false;
  boughtInDatabase([&](ZQDatabase& db) {
    added = db.executeUpdate(ZQStatement("ALTER TABLE BoughtBookStoreTable ADD COLUMN updateDate DATE"));
  });
  return added;
}

}  // namespace zq
