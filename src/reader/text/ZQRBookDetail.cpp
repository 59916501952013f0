/*
 * Fills a book's detail from a server reply and keeps it in the database. setPropertyValueFromDict
 * merges a reply into the object, saveBookDetailToDB writes the fields with the time of saving,
 * and dataValid later measures the record's age from that time. The automatic purchase choice
 * lives in a table of its own, ReadAutoBuy, and is joined in on reading, so saving the detail
 * leaves it alone. Chapters are taken from the reply only; the row written here does not hold
 * them.
 */
#include "reader/text/ZQRBookDetail.h"

#include <QJsonArray>
#include <algorithm>

#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQDBRows.h"
#include "data/ZQResultSet.h"
#include "platform/foundation/Clock.h"
#include "reader/framework/base/ZQRModel.h"
#include "reader/text/ZQRChapterStore.h"
#include "reader/text/ZQRJson.h"

namespace zq {

// Only keys present in the reply overwrite a field, so a partial reply keeps the rest of the
// object. For instance, {"readers": 5} changes readerCount alone.
void ZQRBookDetail::setPropertyValueFromDict(const QJsonObject& dict) {
  if (dict.isEmpty()) return;
  using namespace zqrjson;
  const auto text = [&](const char* key, QString& field) {
    if (dict.contains(QLatin1String(key))) field = textOf(dict.value(QLatin1String(key)));
  };
  const auto integer = [&](const char* key, qint64& field) {
    if (dict.contains(QLatin1String(key))) field = integerOf(dict.value(QLatin1String(key)));
  };
  text("author", author);
  text("name", name);
  text("cover", cover);
  text("desc", desc);
  text("orgName", orgName);
  text("orgUrl", orgUrl);
  text("type", type);
  // Several reply keys differ from the field they fill, such as "sections" for chapterCount and
  // "isBuy" for buyState.
  integer("allPrice", totalPrice);
  integer("commentCount", commentCount);
  integer("contentState", updateState);
  integer("wordsPrice", wordPrice);
  integer("id", bookId);
  integer("payType", payType);
  integer("readers", readerCount);
  integer("sections", chapterCount);
  integer("isBuy", buyState);
  integer("words", wordCount);
  integer("refId", refId);
  text("freeSections", freeSections);
  if (dict.contains(QLatin1String("freeEndTime"))) freeEndTime = doubleOf(dict.value(QLatin1String("freeEndTime")));
  if (dict.contains(QLatin1String("resList"))) {
    // A "resList" replaces the chapters, it does not add to them; one that is no array reads as
    // empty and clears them too.
    chapters.clear();
    for (const QJsonValue& v : dict.value(QLatin1String("resList")).toArray()) {
      if (!v.isObject()) continue;
      auto c = std::make_shared<ZQRChapter>();
      ZQRChapterStore::setPropertyValueFromDict(*c, v.toObject());
      // Set after the chapter's own parse so that the book's id wins. It relies on "id" having
      // been read above, before the chapters.
      c->bookId = bookId;
      chapters.append(c);
    }
    // Stable, so chapters with the same section number keep the order of the reply.
    std::stable_sort(chapters.begin(), chapters.end(), [](const auto& a, const auto& b) { return a->section < b->section; });
    if (chapters.size() >= 2) {
      firstChapter = chapters.first();
      lastChapter = chapters.last();
    }
  }
}

// freeEndTime is in milliseconds, the clock in seconds: an end of 5000 is over from second 5 on,
// that moment included.
bool ZQRBookDetail::isOverEndTime() const { return Clock::current()->nowSeconds() * 1000.0 >= freeEndTime; }

// Both times are in seconds here, unlike freeEndTime. A record exactly validTime old is still
// valid.
bool ZQRBookDetail::dataValid() const {
  return Clock::current()->nowSeconds() - insertDBTime <= ZQRModel::validTime();
}

namespace {

std::shared_ptr<ZQRBookDetail> zqrBookDetailFromRow(const ZQResultSet& rs) {
  auto b = std::make_shared<ZQRBookDetail>();
  b->bookId = rs.longLongForColumn("b_bookId");
  b->updateState = rs.longLongForColumn("b_update");
  b->totalPrice = rs.longLongForColumn("b_totalPrice");
  b->wordPrice = rs.longLongForColumn("b_wordPrice");
  b->wordCount = rs.longLongForColumn("b_wordCount");
  b->chapterCount = rs.longLongForColumn("b_chapterCount");
  b->readerCount = rs.longLongForColumn("b_readerCount");
  b->commentCount = rs.longLongForColumn("b_commentCount");
  b->payType = rs.longLongForColumn("b_payType");
  b->buyState = rs.longLongForColumn("b_buyState");
  b->descend = rs.longLongForColumn("b_descend") != 0;
  b->name = rs.stringForColumn("b_name");
  b->author = rs.stringForColumn("b_author");
  b->type = rs.stringForColumn("b_type");
  b->cover = rs.stringForColumn("b_cover");
  b->orgName = rs.stringForColumn("b_orgName");
  b->orgUrl = rs.stringForColumn("b_orgURL");
  b->desc = rs.stringForColumn("b_desc");
  b->freeSections = rs.stringForColumn("b_freeSections");
  b->insertDBTime = rs.doubleForColumn("b_insertDBTime");
  b->freeEndTime = rs.doubleForColumn("b_freeEndTime");
  b->refId = rs.longLongForColumn("b_refId");
  // Not a column of ReadBookDetail: the query must supply it under this alias.
  b->autoBuy = rs.longLongForColumn("a_autoBuy") != 0;
  return b;
}

// A null text is bound as "", so the text columns written through here do not depend on how a null
// string would be stored.
QVariant zqrText(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

}  // namespace

std::shared_ptr<ZQRBookDetail> ZQRBookDetail::readBookDetailFromDBWithID(qint64 bookId) {
  // The left join keeps a book that has no row in ReadAutoBuy; an inner join would make it look as
  // if it were not stored.
  return dbrows::readOne<ZQRBookDetail>(
      ZQDBManager::shareDBManager().dbOperation(),
      ZQStatement("select ReadBookDetail.*, ReadAutoBuy.a_autoBuy as a_autoBuy from ReadBookDetail "
                  "left join ReadAutoBuy on ReadAutoBuy.a_bookId = ReadBookDetail.b_bookId where b_bookId = ?",
                  {bookId}),
      zqrBookDetailFromRow);
}

bool ZQRBookDetail::saveBookDetailToDB() {
  // Stamped before the write because the same value goes into the row; the object keeps the new
  // time even when the write fails.
  insertDBTime = Clock::current()->nowSeconds();
  // Replacing rewrites the whole row, so a new column has to be added to the names, the
  // placeholders and the values alike, in the same position; left out, it would fall back to its
  // default at each save.
  return ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(ZQStatement(
      "insert or replace into ReadBookDetail (b_bookId, b_update, b_totalPrice, b_wordPrice, b_wordCount, "
      "b_chapterCount, b_readerCount, b_commentCount, b_payType, b_buyState, b_descend, b_name, b_author, b_type, "
      "b_cover, b_orgName, b_orgURL, b_desc, b_freeSections, b_insertDBTime, b_freeEndTime, b_refId) "
      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {bookId, updateState, totalPrice, wordPrice, wordCount, chapterCount, readerCount, commentCount, payType,
       buyState, descend ? 1 : 0, zqrText(name), zqrText(author), zqrText(type), zqrText(cover), zqrText(orgName),
       zqrText(orgUrl), zqrText(desc), zqrText(freeSections), insertDBTime, freeEndTime, refId}));
}

bool ZQRBookDetail::saveAutoBuyToDB(bool value) {
  // The object takes the choice whether or not the write succeeds; the result tells only about the
  // database.
  autoBuy = value;
  return ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(ZQStatement(
      "insert or replace into ReadAutoBuy (a_bookId, a_autoBuy) values (?, ?)", {bookId, value ? 1 : 0}));
}

// Touches one column of an existing row: a book that is not stored gets no row, the time of saving
// stays, and details already loaded keep their old buyState.
bool ZQRBookDetail::upadteBookdetailBuyState(qint64 bookId, qint64 buyState) {
  return ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(
      ZQStatement("update ReadBookDetail set b_buyState = ? where b_bookId = ?", {buyState, bookId}));
}

// Has no condition, so it resets each stored book; objects in memory are not changed.
bool ZQRBookDetail::clearAllBuyState() {
  return ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(
      ZQStatement("update ReadBookDetail set b_buyState = 0"));
}

QList<qint64> ZQRBookDetail::queryAllReadBookIds() {
  QList<qint64> ids;
  // The callback fills a local list that is returned right after, so the query has to finish
  // before this call returns. Without a result set the list stays empty, and as the statement sets
  // no order, callers must not count on one.
  ZQDBManager::shareDBManager().dbOperation().queryValuesBySqlString(
      ZQStatement("select b_bookId from ReadBookDetail"), [&](ZQResultSet* rs) {
        while (rs && rs->next()) ids.append(rs->longLongForColumn(0));
      });
  return ids;
}

}  // namespace zq
