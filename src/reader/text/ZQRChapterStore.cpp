/*
 * Fills chapters from reply dictionaries and reads and writes their rows in ReadChapterList. Reads
 * go through the database manager's row reader or a single-value query, while writes of several
 * statements run as one transaction on the update queue. Each row carries two numbers:
 * cl_modelSection, the local position that orders the catalogue, and cl_section, the server's
 * number. Reading by position uses the first, marking purchases the second, so callers must not
 * mix them.
 */
#include "reader/text/ZQRChapterStore.h"

#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQDBQueue.h"
#include "data/ZQDBRows.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "platform/foundation/Clock.h"
#include "reader/text/ZQRJson.h"

namespace zq {

namespace {

ZQDBOperation& zqrChapterDb() { return ZQDBManager::shareDBManager().dbOperation(); }

// Rows become chapters through the database core's own row reader.
ZQList<ZQRChapter> zqrChapters(const ZQStatement& query) {
  return ZQDBManager::shareDBManager().queryReadChapterWithSQL(query);
}

// Takes the first row of the result, or null when nothing matches, so a query that can match
// several rows needs its own order.
std::shared_ptr<ZQRChapter> zqrChapter(const ZQStatement& query) {
  const ZQList<ZQRChapter> list = zqrChapters(query);
  return list.isEmpty() ? nullptr : list.first();
}

// A null string is replaced by an empty one, so that text columns receive a text and not a null
// value.
QVariant zqrChapterText(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

}  // namespace

void ZQRChapterStore::setPropertyValueFromDict(ZQRChapter& c, const QJsonObject& dict) {
  using namespace zqrjson;
  // "resId" wins whenever the key is present, whatever its value; "id" is read only in its
  // absence. The title keys below work the same way, with "name" before "resName".
  if (dict.contains(QLatin1String("resId")))
    c.chapterId = integerOf(dict.value(QLatin1String("resId")));
  else if (dict.contains(QLatin1String("id")))
    c.chapterId = integerOf(dict.value(QLatin1String("id")));
  if (dict.contains(QLatin1String("section"))) {
    c.serverSection = integerOf(dict.value(QLatin1String("section")));
    // This is a provisional position. The catalogue parser overwrites it with a count from 1; a
    // caller that fills a chapter directly keeps the server's number in both fields.
    c.section = c.serverSection;
  }
  if (dict.contains(QLatin1String("name")))
    c.title = textOf(dict.value(QLatin1String("name")));
  else if (dict.contains(QLatin1String("resName")))
    c.title = textOf(dict.value(QLatin1String("resName")));
  if (dict.contains(QLatin1String("updateTime"))) {
    const double ms = doubleOf(dict.value(QLatin1String("updateTime")));
    // Milliseconds become seconds, so 1500 gives 1.5. A zero or negative time keeps the value the
    // chapter already had.
    if (ms > 0) c.updateTime = ms / 1000.0;
  }
  if (dict.contains(QLatin1String("price"))) c.price = integerOf(dict.value(QLatin1String("price")));
  if (dict.contains(QLatin1String("payType"))) c.payType = integerOf(dict.value(QLatin1String("payType")));
  if (dict.contains(QLatin1String("isBuy"))) c.bought = integerOf(dict.value(QLatin1String("isBuy")));
  if (dict.contains(QLatin1String("words"))) c.wordCount = integerOf(dict.value(QLatin1String("words")));
}

qint64 ZQRChapterStore::readChapterCountFromDBWithBookId(qint64 bookId) {
  return dbrows::firstInt(zqrChapterDb(),
                          ZQStatement("select count(*) from ReadChapterList where cl_bookId = ?", {bookId}))
      .value_or(0);
}

// The direction is chosen between two fixed statements because a sort keyword cannot be a bound
// value.
ZQList<ZQRChapter> ZQRChapterStore::readChaptersFromDBOfBookId(qint64 bookId, bool descend) {
  return zqrChapters(
      descend
          ? ZQStatement("select * from ReadChapterList where cl_bookId = ? order by cl_modelSection desc", {bookId})
          : ZQStatement("select * from ReadChapterList where cl_bookId = ? order by cl_modelSection asc", {bookId}));
}

// The chapter id alone identifies the row; no book is needed.
std::shared_ptr<ZQRChapter> ZQRChapterStore::readChapterFromDBOfChapterId(qint64 chapterId) {
  return zqrChapter(ZQStatement("select * from ReadChapterList where cl_chapterId = ?", {chapterId}));
}

std::shared_ptr<ZQRChapter> ZQRChapterStore::readChapterFromDBOfBookId(qint64 bookId, qint64 section) {
  // The section is the local position, not the server's number.
  return zqrChapter(
      ZQStatement("select * from ReadChapterList where cl_bookId = ? and cl_modelSection = ?", {bookId, section}));
}

std::shared_ptr<ZQRChapter> ZQRChapterStore::queryFirstReadChapterWithBookId(qint64 bookId) {
  return zqrChapter(
      ZQStatement("select * from ReadChapterList where cl_bookId = ? order by cl_modelSection asc limit 1", {bookId}));
}

std::shared_ptr<ZQRChapter> ZQRChapterStore::queryLastReadChapterWithBookId(qint64 bookId) {
  return zqrChapter(
      ZQStatement("select * from ReadChapterList where cl_bookId = ? order by cl_modelSection desc limit 1", {bookId}));
}

ZQList<ZQRChapter> ZQRChapterStore::readAllNeedPayChapterFromDBOfBookId(qint64 bookId, qint64 fromSection) {
  // Pay type and buy state must both match: a chapter of pay type 1 drops out once its buy state
  // is not 0. With fromSection 5, chapter 5 itself is included.
  return zqrChapters(
      ZQStatement("select * from ReadChapterList where cl_bookId = ? and cl_payType = 1 and cl_buyState = 0 "
                  "and cl_modelSection >= ? order by cl_modelSection asc",
                  {bookId, fromSection}));
}

qint64 ZQRChapterStore::purchasedChapterCountOfBookId(qint64 bookId) {
  // Any buy state other than 0 counts, whatever the pay type, so this is not the exact complement
  // of readAllNeedPayChapterFromDBOfBookId.
  return dbrows::firstInt(
             zqrChapterDb(),
             ZQStatement("select count(*) from ReadChapterList where cl_bookId = ? and cl_buyState != 0", {bookId}))
      .value_or(0);
}

double ZQRChapterStore::newestInsertTimeOfBookId(qint64 bookId) {
  // saveChaptersIntoDB stamps all rows of one call with the same time, so the maximum tells when
  // the catalogue was last saved.
  return dbrows::firstDouble(
             zqrChapterDb(),
             ZQStatement("select max(cl_insertDBTime) from ReadChapterList where cl_bookId = ?", {bookId}))
      .value_or(0);
}

bool ZQRChapterStore::saveChaptersIntoDB(const ZQList<ZQRChapter>& chapters) {
  // An empty list is refused before anything is deleted, so it cannot be used to clear a book.
  if (chapters.isEmpty()) return false;
  // The first entry names the book for the whole list and must not be null.
  const qint64 bookId = chapters.first()->bookId;
  const double now = Clock::current()->nowSeconds();
  ZQDBQueue* queue = zqrChapterDb().dbUpdateQueue();
  if (!queue) return false;
  return queue->inTransaction([&](ZQDatabase& db, bool& rollback) {
    // Deleting first removes chapters that have left the catalogue: with 120 rows stored and 118
    // passed, no stale two remain. It also keeps old rows from colliding with the new ones on a
    // key. Read status, text address, path time and preview go too, and come back only as the
    // passed chapters hold them; setPropertyValueFromDict fills none of these.
    if (!db.executeUpdate(ZQStatement("delete from ReadChapterList where cl_bookId = ?", {bookId}))) {
      rollback = true;
      return;
    }
    for (const auto& c : chapters) {
      // A null entry, a chapter of another book or a failed insert rolls back everything, the
      // deletion included.
      if (!c || c->bookId != bookId ||
          !db.executeUpdate(ZQStatement(
              "insert into ReadChapterList (cl_chapterId, cl_modelSection, cl_section, cl_bookId, cl_price, "
              "cl_wordCount, cl_readStatus, cl_payType, cl_buyState, cl_title, cl_contentURL, cl_updateTime, "
              "cl_insertDBTime, cl_getPathTime, cl_attachContent) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {c->chapterId, c->section, c->serverSection, c->bookId, c->price, c->wordCount, c->readStatus, c->payType,
               c->bought, zqrChapterText(c->title), zqrChapterText(c->contentURL), c->updateTime, now, c->getPathTime,
               zqrChapterText(c->attchContent)}))) {
        rollback = true;
        return;
      }
    }
  });
}

bool ZQRChapterStore::updateChapterBuyState(qint64 buyState, qint64 bookId, const QList<qint64>& serverSections) {
  ZQDBQueue* queue = zqrChapterDb().dbUpdateQueue();
  if (!queue) return false;
  return queue->inTransaction([&](ZQDatabase& db, bool& rollback) {
    for (qint64 s : serverSections) {
      // Matches the server's number: a chapter with server section 30 at local position 3 is found
      // by 30. A section without a row changes nothing and does not stop the others, whereas a
      // failed statement undoes the whole batch.
      if (!db.executeUpdate(
              ZQStatement("update ReadChapterList set cl_buyState = ? where cl_bookId = ? and cl_section = ?",
                          {buyState, bookId, s}))) {
        rollback = true;
        return;
      }
    }
  });
}

bool ZQRChapterStore::updateAllChapterBuyState(qint64 buyState, qint64 bookId) {
  return zqrChapterDb().modifyRecordBySqlString(
      ZQStatement("update ReadChapterList set cl_buyState = ? where cl_bookId = ?", {buyState, bookId}));
}

bool ZQRChapterStore::updateChapterSourcePath(qint64 chapterId, const QString& url, const QString& attach,
                                              double time) {
  // Address, preview and time change in one statement, so the time always belongs to the address
  // stored beside it.
  return zqrChapterDb().modifyRecordBySqlString(ZQStatement(
      "update ReadChapterList set cl_contentURL = ?, cl_attachContent = ?, cl_getPathTime = ? where cl_chapterId = ?",
      {zqrChapterText(url), zqrChapterText(attach), time, chapterId}));
}

bool ZQRChapterStore::clearAllChapterBuyState() {
  // Only the buy state is reset, for the chapters of all books; the rows and their text addresses
  // stay.
  return zqrChapterDb().modifyRecordBySqlString(ZQStatement("update ReadChapterList set cl_buyState = 0"));
}

bool ZQRChapterStore::deleteAllChapters() {
  return zqrChapterDb().modifyRecordBySqlString(ZQStatement("delete from ReadChapterList"));
}

}  // namespace zq
