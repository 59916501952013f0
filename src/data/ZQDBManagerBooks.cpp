// Book details, prices and the section pages of books.
#include "data/ZQDBManager.h"

#include "data/ZQDBOperation.h"
#include "data/ZQDBRows.h"
#include "data/ZQResultSet.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntityType.h"
#include "models/ZQListenPriceModel.h"
#include "models/ZQSection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace zq {

using namespace dbrows;

namespace {

// Leading decimal number of a piece of text ("12abc" → 12, "x" → 0).
qint64 leadingNumber(const QString& text) {
  // Surrounding blanks are dropped first, so the number in " 7" is found.
  const QString trimmed = text.trimmed();
  qsizetype end = 0;
  // One sign is accepted before the digits: "-7x" gives -7.
  if (end < trimmed.size() && (trimmed.at(end) == u'-' || trimmed.at(end) == u'+')) ++end;
  while (end < trimmed.size() && trimmed.at(end).isDigit()) ++end;
  // With no digits the cut text is empty or a lone sign, and toLongLong() answers 0 for both, as
  // it does for a number too large for 64 bits.
  return trimmed.left(end).toLongLong();
}

// A JSON array text of the numbers, bound to "in (select value from json_each(?))".
QString jsonList(const QList<qint64>& values) {
  // A list of whatever length travels as one bound parameter, so the SQL text stays the same: 3
  // and 5 become [3,5]. The values pass through double, which holds whole numbers exactly up to
  // 2^53.
  QJsonArray array;
  for (qint64 v : values) array.append(double(v));
  return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// The columns of a section read, in the order sectionFromRow reads them by position.
#define ZQ_SECTION_COLUMNS                                                                              \
  "select s.BS_section_id, s.BS_section_index, s.BS_name, s.BS_server_path, s.BS_local_path, "         \
  "s.BS_duration, s.BS_file_size, s.BS_download_price, s.BS_listen_price, s.BS_free_type, "            \
  "s.BS_section_hasBuy, s.BS_lyric, s.BS_strategy, d.d_downloadState, d.d_downloadProgress "            \
  "from T_book_sections s left join Download d on d.d_fakeEntityId = s.BS_fakeEntityId "
// Each entry is the position of a column in ZQ_SECTION_COLUMNS, counted from 0. A new column needs
// a place in both, at the same position, or the fields after it read their neighbour's value. The
// last two come from Download; the left join keeps sections that have no download row.
enum SectionColumn {
  kSectionId,
  kSectionIndex,
  kSectionName,
  kSectionServerPath,
  kSectionLocalPath,
  kSectionDuration,
  kSectionFileSize,
  kSectionDownloadPrice,
  kSectionListenPrice,
  kSectionFreeType,
  kSectionHasBuy,
  kSectionLyric,
  kSectionStrategy,
  kSectionDownloadState,
  kSectionDownloadProgress,
};

// The book id is not among the selected columns. Both readers filter on one book, so they pass
// that id in.
std::shared_ptr<ZQSection> sectionFromRow(const ZQResultSet& rs, qint64 bookId) {
  auto s = std::make_shared<ZQSection>();
  s->sId = rs.longLongForColumn(kSectionId);
  s->sBookId = bookId;
  s->section = rs.longLongForColumn(kSectionIndex);
  s->name = rs.stringForColumn(kSectionName);
  s->path = rs.stringForColumn(kSectionServerPath);
  // A section without a local file has NULL here, which updateDownloadStatusAndSetLoclPathNull
  // also writes; it is read as an empty text.
  s->localPath = textOr(rs, int(kSectionLocalPath), QString(""));
  s->length = rs.longLongForColumn(kSectionDuration);
  s->size = rs.longLongForColumn(kSectionFileSize);
  s->downloadPrice = rs.longLongForColumn(kSectionDownloadPrice);
  s->listenPrice = rs.longLongForColumn(kSectionListenPrice);
  s->payType = rs.longLongForColumn(kSectionFreeType);
  s->hasBuy = rs.longLongForColumn(kSectionHasBuy);
  s->haslyric = rs.longLongForColumn(kSectionLyric);
  s->strategy = rs.longLongForColumn(kSectionStrategy);
  // State and progress belong to the joined Download row. The section table holds no copy, so
  // changes made by saveAudioStatus show up at the next read.
  s->downloadStatus = rs.longLongForColumn(kSectionDownloadState);
  s->downloadProgress = rs.doubleForColumn(kSectionDownloadProgress);
  return s;
}

}  // namespace

// ---- Book details ----

std::shared_ptr<ZQBookDetail> ZQDBManager::getOneBookInfoFromDatabaseByBookId(qint64 bookId) {
  // Stays null when no row matches or the result set is null, and the caller then gets a null
  // pointer.
  std::shared_ptr<ZQBookDetail> book;
  dbOperation().queryValuesBySqlString(
      ZQStatement("select * from T_BOOK_LIST where BL_book_id = ?", {bookId}), [&](ZQResultSet* rs) {
        while (rs && rs->next()) {
          auto b = std::make_shared<ZQBookDetail>();
          const QString empty("");
          const QString space(" ");
          b->bId = rs->longLongForColumn("BL_book_id");
          b->name = textOr(*rs, "BL_name", empty);
          b->author = textOr(*rs, "BL_author", empty);
          // Announcer, category and description fall back to a single space, while name, author,
          // cover and comment mean fall back to an empty text.
          b->announcer = textOr(*rs, "BL_announcer", space);
          b->categoryName = textOr(*rs, "BL_category_name", space);
          b->sections = rs->longLongForColumn("BL_section_count");
          b->hot = rs->longLongForColumn("BL_hot");
          b->state = rs->longLongForColumn("BL_state");
          b->sort = rs->longLongForColumn("BL_sort");
          b->setCover(textOr(*rs, "BL_cover", empty));
          b->commentCount = rs->longLongForColumn("BL_comment_count");
          b->commentMean = textOr(*rs, "BL_comment_mean", empty);
          // The time is stored as text with 17 significant digits, enough to give back the same
          // double.
          b->lastUpdateTime = rs->stringForColumn("BL_book_updatetime").toDouble();
          b->setDesc(textOr(*rs, "BL_description", space));
          // NULL stands for a book without announcers. Splitting an empty text would still yield
          // one piece, which leadingNumber turns into a false id 0.
          if (!rs->columnIsNull("BL_announcerId")) {
            for (const QString& piece : rs->stringForColumn("BL_announcerId").split(u',')) {
              // The pieces are parsed one by one: "12, 7" gives the ids 12 and 7, and a piece
              // without a number becomes 0.
              b->announcerIds.append(leadingNumber(piece));
            }
          }
          b->cantDown = rs->longLongForColumn("BL_undownload");
          b->payType = rs->longLongForColumn("BL_pay_type");
          // The reward is unsigned in the model and signed in the database. The cast here mirrors
          // the one in saveBookDetailInfoToDatabase, so large values come back unchanged.
          b->bookReward = quint64(rs->longLongForColumn("BL_reward"));
          b->refId = rs->longLongForColumn("BL_refId");
          b->strategy = rs->longLongForColumn("BL_strategy");
          b->marked = rs->longLongForColumn("BL_marked");
          book = std::move(b);  // the last row read wins
        }
      });
  // Called when the query is done and the fields are filled in, and skipped when no book was
  // found.
  if (book) book->checkLink();
  return book;
}

bool ZQDBManager::saveBookDetailInfoToDatabase(const ZQBookDetail& book) {
  // The ids are joined with commas, the form getOneBookInfoFromDatabaseByBookId splits again: 12
  // and 7 are stored as "12,7". An empty list is bound as NULL below, so that it reads back empty.
  QStringList ids;
  for (qint64 id : book.announcerIds) ids.append(QString::number(id));
  // When the book has extInfo, the text stored as description comes from saveDesc() instead of
  // desc().
  const QString desc = book.extInfo.isEmpty() ? book.desc() : book.saveDesc();
  // Insert or replace deletes the old row first: the cache times and the marked flag
  // return to their defaults.
  return dbOperation().modifyRecordBySqlString(ZQStatement(
      "insert or replace into T_BOOK_LIST (BL_book_id, BL_name, BL_author, BL_announcer, "
      "BL_category_name, BL_section_count, BL_hot, BL_state, BL_sort, BL_cover, BL_comment_count, "
      "BL_comment_mean, BL_book_updatetime, BL_description, BL_announcerId, BL_undownload, "
      "BL_pay_type, BL_reward, BL_refId, BL_strategy, BL_download_price, BL_listen_price) "
      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {book.bId, textOrNull(book.name), textOrNull(book.author), textOrNull(book.announcer),
       textOrNull(book.categoryName), book.sections, book.hot, book.state, book.sort,
       textOrNull(book.storedCover()), book.commentCount, textOrNull(book.commentMean),
       QString::number(book.lastUpdateTime, 'g', 17), textOrNull(desc),
       book.announcerIds.isEmpty() ? QVariant() : QVariant(ids.join(u',')), book.cantDown, book.payType,
       qint64(book.bookReward), book.refId, book.strategy, book.downloadPrice, book.listenPrice}));
}

// A book that is not stored gives 0, the same answer as a stored book with pay type 0, so 0 does
// not prove that the book exists.
qint64 ZQDBManager::getPayTypeByBookId(qint64 bookId) {
  return firstInt(dbOperation(), ZQStatement("select BL_pay_type from T_BOOK_LIST where BL_book_id = ?", {bookId}))
      .value_or(0);
}

// Changes the book row alone. Its sections keep their own pay type in BS_free_type, which
// updateWholeBookPayType and updateBookSectionPayType set.
bool ZQDBManager::updatePayType(qint64 payType, qint64 bookId) {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("update T_BOOK_LIST set BL_pay_type = ? where BL_book_id = ?", {payType, bookId}));
}

bool ZQDBManager::updateBookCommentCountWithBookId(qint64 bookId, qint64 count) {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("update T_BOOK_LIST set BL_comment_count = ? where BL_book_id = ?", {count, bookId}));
}

// Picks the table by entity type, since book and programme counts live apart. Other types return
// false without touching the database.
bool ZQDBManager::updateEntityCommentCountWithEntityId(qint64 entityId, qint64 entityType, qint64 count) {
  if (entityType == ZQPlayerEntityBook) return updateBookCommentCountWithBookId(entityId, count);
  if (entityType == ZQPlayerEntityProgramme) {
    return dbOperation().modifyRecordBySqlString(
        ZQStatement("update ProgrammeDetail set pd_commentCount = ? where pd_id = ?", {count, entityId}));
  }
  return false;
}

// BL_update_time says when the cached row was last stamped. It is a different column from
// BL_book_updatetime, which holds the lastUpdateTime of the book itself.
double ZQDBManager::queryBookLastUpdateTimeByBookId(qint64 bookId) {
  return excuteQueryTimeSQL(ZQStatement("select BL_update_time from T_BOOK_LIST where BL_book_id = ?", {bookId}),
                            QStringLiteral("BL_update_time"));
}

// Has to run after saveBookDetailInfoToDatabase, because the replace in that method discards a
// stamp set earlier. A book without a row gets no stamp.
bool ZQDBManager::updateBookLastUpdateTimeByBookId(qint64 bookId) {
  return excuteUpdateTimeSQL(
      ZQStatement("update T_BOOK_LIST set BL_update_time = ? where BL_book_id = ?", {nowSeconds(), bookId}));
}

// ---- Prices ----

bool ZQDBManager::saveOneBookPriceInfoToDatabase(const ZQListenPriceModel& price) {
  // BL_add_time is written with the price in one statement, so getBookPriceCacheTimeByBookId gives
  // the age of exactly this price. Unlike the book row, it needs no separate stamping call.
  return dbOperation().modifyRecordBySqlString(ZQStatement(
      "insert or replace into T_BOOK_PRICE_LIST (BL_book_id, BL_section_count, BL_pay_type, "
      "BL_section_price, BL_free_sections, BL_buy_sections, BL_discount_info, BL_add_time) "
      "values (?, ?, ?, ?, ?, ?, ?, ?)",
      {price.entityId, price.sectionCount, price.payType, price.price, textOrEmpty(price.freeSectionsStr),
       textOrEmpty(price.buySectionsStr), textOrEmpty(price.discountStr), nowSeconds()}));
}

// Gives the last saved price whatever its age; a caller that cares about freshness has to compare
// getBookPriceCacheTimeByBookId as well.
std::shared_ptr<ZQListenPriceModel> ZQDBManager::getOneBookPriceFromDatabaseByBookId(qint64 bookId) {
  return readOne<ZQListenPriceModel>(
      dbOperation(), ZQStatement("select * from T_BOOK_PRICE_LIST where BL_book_id = ?", {bookId}),
      [](const ZQResultSet& rs) {
        auto p = std::make_shared<ZQListenPriceModel>();
        p->entityId = rs.longLongForColumn("BL_book_id");
        p->sectionCount = rs.longLongForColumn("BL_section_count");
        p->payType = rs.longLongForColumn("BL_pay_type");
        p->price = rs.longLongForColumn("BL_section_price");
        // Saving turns an absent text into an empty one. This turns it back into a null QString,
        // so the setters receive the absent form again.
        auto textOrNone = [&](const char* column) {
          const QString text = rs.stringForColumn(column);
          return text.isEmpty() ? QString() : text;
        };
        // Through the setters, so the section lists and discounts follow the stored texts.
        p->setFreeSectionsStr(textOrNone("BL_free_sections"));
        p->setBuySectionsStr(textOrNone("BL_buy_sections"));
        p->setDiscountStr(textOrNone("BL_discount_info"));
        // Comes after the setters, when the section count and the free and bought section texts
        // are in place.
        p->caculateUnbuyIndexs();
        return p;
      });
}

double ZQDBManager::getBookPriceCacheTimeByBookId(qint64 bookId) {
  return excuteQueryTimeSQL(ZQStatement("select BL_add_time from T_BOOK_PRICE_LIST where BL_book_id = ?", {bookId}),
                            QStringLiteral("BL_add_time"));
}

// Removes the cached price along with its time stamp. The book row and its sections are not
// affected.
bool ZQDBManager::deleteBookPriceWithBookId(qint64 bookId) {
  return dbOperation().modifyRecordBySqlString(ZQStatement("delete from T_BOOK_PRICE_LIST where BL_book_id = ?", {bookId}));
}

bool ZQDBManager::deleteAllBookPrice() {
  return dbOperation().modifyRecordBySqlString(ZQStatement("delete from T_BOOK_PRICE_LIST"));
}

// ---- Collected test and clean cache ----

bool ZQDBManager::queryProgrammeIsMarked(qint64 programmeId) {
  // Selecting the constant 1 with limit 1 makes this a pure existence test. Records in state -1 do
  // not count, nor do those whose state is NULL, because NULL != -1 is not true in SQL.
  return firstInt(dbOperation(), ZQStatement("select 1 from Collection where c_entityId = ? and c_entityType = 2 "
                                             "and c_recordState != -1 limit 1",
                                             {programmeId}))
      .has_value();
}

bool ZQDBManager::updateAllLastUpdateTimeToDefault() {
  // Clears the time stamps but keeps the cached content, which can still be read. One transaction
  // covers the tables, so they are reset together or not at all. Besides the times, the batch sets
  // pd_userOrder of the stored programmes to 1.
  return dbOperation().transationModifyRecordBySqlStrs({
      ZQStatement("update T_BOOK_CATEGORY set BC_update_time = null, BC_update_time_recommend = null, "
                  "BC_update_time_newest = null, BC_update_time_hotest = null"),
      ZQStatement("update T_BOOK_LIST set BL_update_time = null, BL_section_update_time = null"),
      ZQStatement("update T_book_sections set AddedTime = null"),
      ZQStatement("update CustomCategory set cc_lastUpdatetime = null"),
      ZQStatement("update ProgrammeDetail set pd_insertDBTime = null"),
      ZQStatement("update ProgrammeAudios set pa_insertDBTime = null"),
      ZQStatement("update ProgrammeDetail set pd_userOrder = 1"),
      ZQStatement("update listenCollection set lc_entityUpdateTime = 0"),
  });
}

// ---- Section pages ----

QString ZQDBManager::buildFakeEntityId(qint64 entityId, qint64 entityType) {
  // The type keeps equal ids of different kinds apart: section 31 of a book becomes "31_4", a
  // programme audio with id 31 becomes "31_2". T_book_sections and Download are joined on this
  // text, so both sides have to build it here.
  return QString::number(entityId) + u'_' + QString::number(entityType);
}

// Adds or replaces the given sections without clearing the page first; deleteBookSectionWithBookId
// does that. BS_local_path is not among the written columns, so a replaced row returns to its
// default there.
bool ZQDBManager::savebookSectionToDatabase(const ZQList<ZQSection>& sections, qint64 bookId, qint64 pageNum) {
  QList<ZQStatement> statements;
  for (const auto& s : sections) {
    if (!s) continue;
    statements.append(ZQStatement(
        "insert or replace into T_book_sections (BS_section_id, BS_book_id, BS_download_price, "
        "BS_listen_price, BS_duration, BS_file_size, BS_section_index, BS_name, BS_server_path, "
        "BS_free_type, BS_section_hasBuy, BS_lyric, PageNum, AddedTime, BS_fakeEntityId, BS_strategy) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {s->sId, bookId, s->downloadPrice, s->listenPrice, s->length, s->size, s->section, textOrNull(s->name),
         textOrNull(s->path), s->payType, s->hasBuy, s->haslyric, pageNum, nowSeconds(),
         buildFakeEntityId(s->sId, 4), s->strategy}));
  }
  // Having nothing to write counts as success here, whereas the listen-bar saves return false for
  // an empty list.
  if (statements.isEmpty()) return true;
  return dbOperation().transationModifyRecordBySqlStrs(statements);
}

// Reads one page, descending for sort 1 and ascending for other values. The overload with two
// arguments reads a single section instead, and its second argument is a section id, not a page
// number; the argument count decides which one runs.
ZQList<ZQSection> ZQDBManager::queryBookSetionFromDatabaseWithBookId(qint64 bookId, qint64 pageNum, qint64 sort) {
  const auto make = [bookId](const ZQResultSet& rs) { return sectionFromRow(rs, bookId); };
  // The column macro is joined to the rest as adjacent string literals, so each direction has its
  // complete statement.
  if (sort == 1) {
    return readList<ZQSection>(dbOperation(),
                               ZQStatement(ZQ_SECTION_COLUMNS "where s.BS_book_id = ? and s.PageNum = ? "
                                                              "order by s.BS_section_index desc",
                                           {bookId, pageNum}),
                               make);
  }
  return readList<ZQSection>(dbOperation(),
                             ZQStatement(ZQ_SECTION_COLUMNS "where s.BS_book_id = ? and s.PageNum = ? "
                                                            "order by s.BS_section_index asc",
                                         {bookId, pageNum}),
                             make);
}

// Looks through the whole book without regard to the page. The result is null when the section is
// not stored.
std::shared_ptr<ZQSection> ZQDBManager::queryBookSetionFromDatabaseWithBookId(qint64 bookId, qint64 sectionId) {
  return readOne<ZQSection>(
      dbOperation(),
      ZQStatement(ZQ_SECTION_COLUMNS "where s.BS_book_id = ? and s.BS_section_id = ?", {bookId, sectionId}),
      [bookId](const ZQResultSet& rs) { return sectionFromRow(rs, bookId); });
}

// One stored row is enough for true. It tells neither whether the page is complete nor how old it
// is.
bool ZQDBManager::checkBookSectionIsExistWithBookId(qint64 bookId, qint64 pageNum) {
  return firstInt(dbOperation(),
                  ZQStatement("select 1 from T_book_sections where BS_book_id = ? and PageNum = ? limit 1",
                              {bookId, pageNum}))
      .has_value();
}

// One row speaks for the page, since savebookSectionToDatabase stamps the rows of a call together.
// A page that is not stored gives 0.
double ZQDBManager::queryBookSectionLastUpdateTimeWithBookId(qint64 bookId, qint64 pageNum) {
  return firstDouble(dbOperation(),
                     ZQStatement("select AddedTime from T_book_sections where BS_book_id = ? and PageNum = ? limit 1",
                                 {bookId, pageNum}))
      .value_or(0);
}

// Sets the stamps of the book's pages to 0, the value also reported for a page that is not stored.
// The sections stay readable until they are saved again or deleted.
bool ZQDBManager::invalidBookSectionsByBookId(qint64 bookId) {
  return excuteUpdateTimeSQL(ZQStatement("update T_book_sections set AddedTime = 0 where BS_book_id = ?", {bookId}));
}

bool ZQDBManager::deleteBookSectionWithBookId(qint64 bookId, qint64 pageNum) {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("delete from T_book_sections where BS_book_id = ? and PageNum = ?", {bookId, pageNum}));
}

bool ZQDBManager::deleteAllBookSectionWithBookId(qint64 bookId) {
  return dbOperation().modifyRecordBySqlString(ZQStatement("delete from T_book_sections where BS_book_id = ?", {bookId}));
}

// The pay type is taken from the book row, not from the sections. Sections of a book with no row
// in T_BOOK_LIST, or with a NULL pay type, are kept; the book rows stay too.
bool ZQDBManager::deleteAllPurchasedBookSection() {
  return dbOperation().modifyRecordBySqlString(ZQStatement(
      "delete from T_book_sections where BS_book_id in (select BL_book_id from T_BOOK_LIST where BL_pay_type != 0)"));
}

// The list holds section indexes, not section ids. With 3 and 5, the third argument binds as [3,5]
// and those two sections change, on whichever page they are. An empty list succeeds without
// running a statement.
bool ZQDBManager::updateBookSectionBuyStatus(qint64 hasBuy, qint64 bookId, const QList<qint64>& sections) {
  if (sections.isEmpty()) return true;
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("update T_book_sections set BS_section_hasBuy = ? where BS_book_id = ? and "
                  "BS_section_index in (select value from json_each(?))",
                  {hasBuy, bookId, jsonList(sections)}));
}

// Also matches by section index. BS_free_type is the column that sectionFromRow hands out as
// payType.
bool ZQDBManager::updateBookSectionPayType(qint64 payType, qint64 bookId, const QList<qint64>& sections) {
  if (sections.isEmpty()) return true;
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("update T_book_sections set BS_free_type = ? where BS_book_id = ? and "
                  "BS_section_index in (select value from json_each(?))",
                  {payType, bookId, jsonList(sections)}));
}

// Covers the book's stored sections on all pages. Sections saved later bring their own hasBuy, so
// the state set here does not carry over to them.
bool ZQDBManager::updateWholeBookBuyStatus(qint64 hasBuy, qint64 bookId) {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("update T_book_sections set BS_section_hasBuy = ? where BS_book_id = ?", {hasBuy, bookId}));
}

// Leaves BL_pay_type in the book row alone; updatePayType changes that one, and
// deleteAllPurchasedBookSection decides by it.
bool ZQDBManager::updateWholeBookPayType(qint64 payType, qint64 bookId) {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("update T_book_sections set BS_free_type = ? where BS_book_id = ?", {payType, bookId}));
}

}  // namespace zq
