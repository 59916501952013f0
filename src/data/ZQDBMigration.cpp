/*
 * Upgrades the SQLite database behind m_db to the current table layout. updateTable takes one of
 * three routes: a file without T_BOOK_LIST gets the full layout at once, a creation that lacks its
 * version row is completed and resumed after version 26, and other files walk kSteps from their
 * stored version. runStep maps a version number to its method and opens the transaction that the
 * method's statements and the version record share, so the methods open none themselves. Steps
 * build on one another: tables and columns added by one are altered, copied or dropped by later
 * ones, which makes their order binding. A step's bool result decides whether its version is
 * recorded and the chain goes on.
 */
#include "data/ZQDBMigration.h"

#include "data/ZQDBSchema.h"
#include "data/ZQDataLog.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "models/ZQEntityType.h"

#include <initializer_list>
#include <vector>

namespace zq {

namespace {

// Ascending order matters, because updateTable runs the entries as they stand here. The numbers 8
// and 23 have no step, so a file at 7 goes straight to 9 and one at 22 to 24. A version added here
// also needs a case in runStep, or the chain stops at it.
constexpr int kSteps[] = {2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14,
                          15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28};

// Which failures addColumns overlooks. With Everything its result is always true, so callers that
// pass it ignore the return value.
enum class Tolerate { DuplicateColumn, Everything };

// Column additions. A column that already exists (a file whose release already had it,
// or a table that an earlier step created in its current layout) is expected and does
// not count as a failure.
bool addColumns(ZQDatabase& db, std::initializer_list<ZQSqlText> statements,
                Tolerate tolerate = Tolerate::DuplicateColumn) {
  // A failed statement does not end the loop: the remaining columns are still tried, and the
  // failure only shows in the result, which makes the calling step fail as a whole.
  bool ok = true;
  for (const ZQSqlText& sql : statements) {
    if (db.executeUpdate(ZQStatement(sql))) continue;
    if (tolerate == Tolerate::Everything) continue;
    // SQLite reports an existing column only through its message text, such as "duplicate column
    // name: Cover", hence the prefix test. The message belongs to the latest statement, so it has
    // to be read before anything else runs on db. Other errors, a missing table among them, do
    // count.
    if (db.lastErrorMessage().startsWith(QLatin1String("duplicate column name"))) continue;
    ok = false;
  }
  return ok;
}

bool runAllMigrations(ZQDatabase& db, std::initializer_list<ZQSqlText> statements) {
  bool ok = true;
  // The update stands left of && so that it runs even when ok is already false. With the operands
  // swapped, the first failure would silently skip all later statements.
  for (const ZQSqlText& sql : statements) ok = db.executeUpdate(ZQStatement(sql)) && ok;
  return ok;
}

// Encodes the UTF-8 bytes of the text, so any script survives. The output is plain ASCII, which
// makes the Latin-1 conversion lossless, and it can never hold a '#', which step 16 relies on for
// its separator. Empty text gives an empty string.
QString base64(const QString& text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

}  // namespace

// Keeps a reference to db, which must outlive this object. An empty boughtBookStore is allowed;
// step 21 then leaves that store alone.
ZQDBMigration::ZQDBMigration(ZQDatabase& db, BoughtBookStoreMigration boughtBookStore)
    : m_db(db), m_boughtBookStore(std::move(boughtBookStore)) {}

// The returned pointer refers to the static table, so the caller must not free it. count is
// written unconditionally and may not be null.
const int* ZQDBMigration::stepVersions(int* count) {
  *count = int(std::size(kSteps));
  return kSteps;
}

int ZQDBMigration::storedVersion() {
  // This value also stands when the query itself fails, for example because db_Version does not
  // exist; every step then counts as outstanding.
  int version = 1;
  if (auto rs = m_db.executeQuery(ZQStatement("select Version from db_Version"))) {
    while (rs->next()) version = rs->intForColumn(0);
  }
  return version;
}

bool ZQDBMigration::updateTable() {
  // A file that holds none of this schema (only the key-value stores' tables) gets the
  // whole current layout at once: every step would fail on the missing tables anyway.
  if (!m_db.tableExists(QStringLiteral("T_BOOK_LIST"))) {
    return m_db.transaction([](ZQDatabase& db) { return ZQDBSchema::createTable(db); });
  }
  // storedVersion answers 1 both for a recorded version 1 and for no row at all, so the presence
  // of a row has to be asked for separately below.
  int stored = storedVersion();
  bool hasVersionRow = false;
  if (auto rs = m_db.executeQuery(ZQStatement("select 1 from db_Version"))) hasVersionRow = rs->next();
  // BL_strategy is a column that step 26 adds to older files. Finding it without any version row
  // therefore means the table was not brought here by the chain, since a step records its version
  // along with its changes.
  if (!hasVersionRow && m_db.columnExists(QStringLiteral("T_BOOK_LIST"), QStringLiteral("BL_strategy"))) {
    // Tables in the current layout but no version row: a creation that was cut short.
    // Running the chain from version 1 would encode the collection titles again; finish
    // the creation instead.
    qCInfo(lcData) << "completing a database created without its version row";
    if (!m_db.transaction([](ZQDatabase& db) { return ZQDBSchema::createTable(db); })) return false;
    // An earlier release's creation left its message tables keyed without their owner and
    // no page indexes; the steps after version 26 bring those up to date (they change
    // nothing on tables that already have them).
    stored = 26;
  }
  for (const int version : kSteps) {
    // With 22 stored, the entries up to 22 are passed over and 24, 25, 26, 27 and 28 run. With 28
    // stored nothing runs and the result is true.
    if (stored >= version) continue;
    if (!runStep(version)) {
      // The version is read again here because earlier steps of this same run have already been
      // committed. If a file starts at 12 and step 15 fails, 13 and 14 are kept and the message
      // names 14.
      qCWarning(lcData) << "schema step" << version << "failed; the database stays at version"
                        << storedVersion() << "and the step runs again at the next start";
      return false;
    }
  }
  return true;
}

// The step methods work on m_db directly, which is the database the transaction is open on, so
// their statements fall under it. A false result from the block discards the changes made by the
// step.
bool ZQDBMigration::runStep(int version) {
  return m_db.transaction([this, version](ZQDatabase&) {
    // Starts as false so that a version without a case below fails instead of being recorded with
    // no work done.
    bool ok = false;
    switch (version) {
      case 2: ok = updateDBFromVersion1To2(); break;
      case 3: ok = updateDBFromVersion2To3(); break;
      case 4: ok = updateDBFromVersion3To4(); break;
      case 5: ok = updateDBFromVersion4To5(); break;
      case 6: ok = updateDBFromVersion5To6(); break;
      case 7: ok = updateDBFromVersion6To7(); break;
      case 9: ok = updateDBFromVersion8To9(); break;
      case 10: ok = updateDBFromVersion9To10(); break;
      case 11: ok = updateDBFromVersion10To11(); break;
      case 12: ok = updateDBFromVersion11To12(); break;
      case 13: ok = updateDBFromVersion12To13(); break;
      case 14: ok = updateDBVersionTo14(); break;
      case 15: ok = updateDBVersionTo15(); break;
      case 16: ok = updateDBVersionTo16(); break;
      case 17: ok = updateDBVersionTo17(); break;
      case 18: ok = updateDBVersionTo18(); break;
      case 19: ok = updateDBVersionTo19(); break;
      case 20: ok = updateDBVersionTo20(); break;
      case 21: ok = updateDBVersionTo21(); break;
      case 22: ok = updateDBVersionTo22(); break;
      case 24: ok = updateDBVersionTo24(); break;
      case 25: ok = updateDBVersionTo25(); break;
      case 26: ok = updateDBVersionTo26(); break;
      case 27: ok = updateDBVersionTo27(); break;
      case 28: ok = updateDBVersionTo28(); break;
      default: break;
    }
    // The version is recorded in the step's own transaction, so it is never ahead of
    // the changes it stands for.
    return ok && ZQDBSchema::recordVersion(m_db, version);
  });
}

// Fills the size of each download from its section row; steps 3, 4 and 5 share it, after making
// sure the FileSize column is there. The outer where clause limits the update to downloads whose
// section is stored. Without it the subquery would yield null for the others and wipe a size they
// already have.
bool ZQDBMigration::fileSizeCopy() {
  return m_db.executeUpdate(ZQStatement(
      "update DownloadTask set FileSize = (select BS_file_size from T_book_sections "
      "where BS_section_id = DownloadTask.SectionId) "
      "where SectionId in (select BS_section_id from T_book_sections)"));
}

// The defaults apply to rows already stored: old history and bookmark rows read an AddedTime of 0
// and so sort as the oldest when step 3 looks for the latest entry.
bool ZQDBMigration::updateDBFromVersion1To2() {
  return addColumns(m_db, {"alter table PlayHistory add column AddedTime real default 0",
                           "alter table MarkedList add column AddedTime real default 0",
                           "alter table DownloadTask add column FileSize INTEGER default 0"});
}

bool ZQDBMigration::updateDBFromVersion2To3() {
  // This step's column additions repeat earlier ones; none of their failures count.
  bool ok = runAllMigrations(m_db, {
      "create table if not exists BookSortListRecommend (BookId integer, CategoryId integer, "
      "Sort integer, primary key (BookId, CategoryId))",
      "create table if not exists BookSortListNewest (BookId integer, CategoryId integer, "
      "Sort integer, primary key (BookId, CategoryId))",
      "create table if not exists BookSortListHotest (BookId integer, CategoryId integer, "
      "Sort integer, primary key (BookId, CategoryId))",
      "create table if not exists LastPlayInfo (SectionId integer unique, SectionIndex integer, "
      "Progress real, BookId integer, BookName text, SectionCount integer, Hot integer, "
      "BookState integer, Announcer text, Author text)"});
  // FileSize normally exists since step 2, and the addition is repeated here because fileSizeCopy
  // on the next line writes to that column.
  addColumns(m_db, {"alter table DownloadTask add column FileSize integer"}, Tolerate::Everything);
  ok = fileSizeCopy() && ok;
  addColumns(m_db,
             {"alter table T_book_sections add column BS_lyric integer default 1",
              "alter table T_BOOK_LIST add column BL_section_update_time real",
              "alter table T_BOOK_CATEGORY add column BC_update_time_hotest real",
              "alter table T_BOOK_CATEGORY add column BC_update_time_recommend real",
              "alter table T_BOOK_CATEGORY add column BC_update_time_newest real"},
             Tolerate::Everything);
  // Seeds LastPlayInfo with the most recently added history row. An empty PlayHistory selects
  // nothing, which is still a success. SectionId is unique in the target, so a row for the same
  // section is replaced and not doubled.
  ok = m_db.executeUpdate(ZQStatement(
           "insert or replace into LastPlayInfo (SectionId, SectionIndex, Progress, BookId, "
           "BookName, SectionCount, Hot, BookState, Announcer, Author) "
           "select SectionId, SectionIndex, Progress, BookId, BookName, SectionCount, Hot, "
           "BookState, Announcer, Author from PlayHistory order by AddedTime desc limit 1")) &&
       ok;
  // The column additions repeat earlier ones on most files; this step always counts as
  // done, as releases that ran it have always treated it.
  if (!ok) qCDebug(lcData) << "schema step 3 had failing statements";
  // Returning true makes runStep record version 3 and commit the statements that did succeed; the
  // failed ones are not tried again by this step.
  return true;
}

// Follows the same policy as step 3: failures are logged at most and the version is recorded
// regardless. Downloads already stored read HasLyric as 1 through the column default.
bool ZQDBMigration::updateDBFromVersion3To4() {
  addColumns(m_db,
             {"alter table DownloadTask add column HasLyric integer default (1)",
              "alter table DownloadTask add column FileSize integer"},
             Tolerate::Everything);
  if (!fileSizeCopy()) qCDebug(lcData) << "schema step 4 had failing statements";
  return true;
}

// The column additions have to come first, since the page updates write to PageNum. Adding 49
// before dividing rounds up: index 50 gives 99 / 50 = 1, index 51 gives 100 / 50 = 2, and index
// 100 gives 149 / 50 = 2. An index of 0 would give page 0, and a null index leaves the page null.
bool ZQDBMigration::updateDBFromVersion4To5() {
  addColumns(m_db,
             {"alter table T_book_sections add column PageNum INTEGER DEFAULT(NULL)",
              "alter table T_book_sections add column AddedTime REAL DEFAULT(NULL)",
              "alter table PlayHistory add column PageNum INTEGER DEFAULT(NULL)",
              "alter table DownloadTask add column PageNum INTEGER DEFAULT(NULL)",
              "alter table LastPlayInfo add column PageNum INTEGER DEFAULT(NULL)",
              "alter table DownloadTask add column FileSize integer"},
             Tolerate::Everything);
  bool ok = fileSizeCopy();
  // Pages of 50 with integer division: indexes 1 to 50 are page 1.
  ok = runAllMigrations(m_db, {"update T_book_sections set PageNum = (BS_section_index + 49) / 50",
                     "update DownloadTask set PageNum = (SectionIndex + 49) / 50",
                     "update PlayHistory set PageNum = (SectionIndex + 49) / 50",
                     "update LastPlayInfo set PageNum = (SectionIndex + 49) / 50"}) &&
       ok;
  if (!ok) qCDebug(lcData) << "schema step 5 had failing statements";
  return true;
}

// Unlike steps 3 to 5, a failure here does count and holds the file at version 5. Each call stands
// left of && ok, so all parts run whatever the earlier ones returned.
bool ZQDBMigration::updateDBFromVersion5To6() {
  bool ok = ZQDBSchema::createDBVersion6Table(m_db);
  // The delete must precede insertRootCategory; the other way round it would remove the root row
  // just written.
  ok = m_db.executeUpdate(ZQStatement("delete from T_BOOK_CATEGORY")) && ok;
  ok = ZQDBSchema::insertRootCategory(m_db) && ok;
  // These statements use what steps 3 and 5 set up: the three BookSortList tables,
  // BL_section_update_time and AddedTime. Those steps overlook failed additions, so a column still
  // missing shows up here as a failed step. Book and section rows stay and only lose their times,
  // while the sort lists are emptied.
  ok = runAllMigrations(m_db, {"update T_BOOK_LIST set BL_update_time = null, BL_section_update_time = null",
                     "update T_book_sections set AddedTime = null",
                     "delete from BookSortListRecommend", "delete from BookSortListNewest",
                     "delete from BookSortListHotest"}) &&
       ok;
  // The Cover, RecordStatus, UpdateState and PlayEnterType columns added to the download, history
  // and bookmark tables are read by the copies in step 9, so they have to exist before that step
  // runs.
  ok = addColumns(m_db, {"alter table T_BOOK_LIST add column BL_sort INTEGER DEFAULT(0)",
                         "alter table T_BOOK_CATEGORY add column BC_cover TEXT",
                         "alter table DownloadTask add column Cover TEXT",
                         "alter table PlayHistory add column Cover TEXT",
                         "alter table PlayHistory add column RecordStatus INTEGER DEFAULT(0)",
                         "alter table PlayHistory add column UpdateState INTEGER DEFAULT(0)",
                         "alter table PlayHistory add column PlayEnterType INTEGER DEFAULT(0)",
                         "alter table LastPlayInfo add column Cover TEXT",
                         "alter table LastPlayInfo add column RecordStatus INTEGER DEFAULT(0)",
                         "alter table LastPlayInfo add column UpdateState INTEGER DEFAULT(0)",
                         "alter table LastPlayInfo add column PlayEnterType INTEGER DEFAULT(0)",
                         "alter table MarkedList add column Cover TEXT",
                         "alter table MarkedList add column RecordStatus INTEGER DEFAULT(0)",
                         "alter table MarkedList add column UpdateState INTEGER DEFAULT(0)"}) &&
       ok;
  return ok;
}

bool ZQDBMigration::updateDBFromVersion6To7() {
  bool ok = ZQDBSchema::createDBVersion7Table(m_db);
  ok = addColumns(m_db, {"alter table CustomBookSort add column cb_state INTEGER",
                         "alter table User add column u_receiveLetter INTEGER"}) &&
       ok;
  // Clears all four category times in one statement. Three of them come from step 3, and if one is
  // absent the whole statement fails and with it the step.
  ok = m_db.executeUpdate(ZQStatement(
           "update T_BOOK_CATEGORY set BC_update_time = null, BC_update_time_recommend = null, "
           "BC_update_time_newest = null, BC_update_time_hotest = null")) &&
       ok;
  return ok;
}

bool ZQDBMigration::updateDBFromVersion8To9() {
  bool ok = ZQDBSchema::createDBVersion9Table(m_db);
  // Moves bookmarks, history and downloads into the tables that later steps work with, giving each
  // copied row entity type 4. Ids are kept, so a target row with the same id is replaced.
  // d_fakeEntityId joins the section id and the type: section 123 becomes '123_4'. The coalesce
  // turns a null section into '0_4', because in SQL null joined to text would make the whole value
  // null.
  ok = runAllMigrations(m_db, {
           "insert or replace into Collection (c_id, c_entityId, c_entityType, c_cover, "
           "c_title, c_hot, c_entityState, c_announcer, c_author, c_countAudio, "
           "c_countComment, c_updateState, c_recordState, c_updateTime) "
           "select id, BookId, 4, Cover, BookName, Hot, BookState, Announcer, Author, "
           "SectionCount, CommentCount, UpdateState, RecordStatus, AddedTime from MarkedList",
           "insert or replace into HistoryPlay (h_id, h_entityId, h_entityType, h_cover, "
           "h_title, h_entityState, h_announcer, h_author, h_countAudio, h_audioId, "
           "h_audioIndex, h_playProgress, h_playEnterType, h_recordState, h_updateState, "
           "h_updateTime) "
           "select ID, BookId, 4, Cover, BookName, BookState, Announcer, Author, SectionCount, "
           "SectionId, SectionIndex, Progress, PlayEnterType, RecordStatus, UpdateState, "
           "AddedTime from PlayHistory",
           "insert or replace into Download (d_id, d_entityId, d_entityType, d_audioId, "
           "d_audioName, d_audioIndex, d_downloadState, d_sourceUrl, d_updateTime, "
           "d_downloadProgress, d_hasLyric, d_audioSize, d_fakeEntityId, d_cover, d_pageNum) "
           "select id, BookId, 4, SectionId, SectionName, SectionIndex, DownloadStatus, "
           "SectionURL, AddedTime, DownloadProgress, HasLyric, FileSize, "
           "cast(coalesce(SectionId, 0) as text) || '_4', Cover, PageNum from DownloadTask"}) &&
       ok;
  // The old tables go only once everything is safely copied.
  if (!ok) return false;
  // ok is known to be true at this point, so plain assignment loses no earlier failure. From here
  // on DownloadTask, MarkedList and PlayHistory are gone, and later steps must address Download,
  // Collection and HistoryPlay.
  ok = runAllMigrations(m_db, {"drop table DownloadTask", "drop table MarkedList", "drop table PlayHistory"});
  ok = addColumns(m_db, {"alter table T_book_sections add column BS_fakeEntityId TEXT DEFAULT ('')",
                         "alter table T_BOOK_LIST add column BL_announcerId text"}) &&
       ok;
  // Sets the stored update and insert times to null while keeping the rows themselves. The last
  // statement has no where clause, so every programme starts out with the same pd_userOrder of 1.
  ok = runAllMigrations(m_db, {"update T_BOOK_CATEGORY set BC_update_time = null, "
                     "BC_update_time_recommend = null, BC_update_time_newest = null, "
                     "BC_update_time_hotest = null",
                     "update T_BOOK_LIST set BL_update_time = null, BL_section_update_time = null",
                     "update T_book_sections set AddedTime = null",
                     "update CustomCategory set cc_lastUpdatetime = null",
                     "update ProgrammeDetail set pd_insertDBTime = null",
                     "update ProgrammeAudios set pa_insertDBTime = null",
                     "update ProgrammeDetail set pd_userOrder = 1"}) &&
       ok;
  return ok;
}

// No defaults are given, so existing rows read null in these columns. The three CommentNotice
// columns are named in the copy of step 27, which would fail without them.
bool ZQDBMigration::updateDBFromVersion9To10() {
  return addColumns(m_db, {"alter table Collection add column c_source INTEGER",
                           "alter table HistoryPlay add column h_source INTEGER",
                           "alter table CommentNotice add column cn_cCommentType INTEGER",
                           "alter table CommentNotice add column cn_cCommentId INTEGER",
                           "alter table CommentNotice add column cn_entitySource INTEGER"});
}

bool ZQDBMigration::updateDBFromVersion10To11() { return ZQDBSchema::createDBVersion11Table(m_db); }

bool ZQDBMigration::updateDBFromVersion11To12() {
  return addColumns(m_db, {"alter table User add column u_follows INTEGER",
                           "alter table User add column u_fans INTEGER"});
}

bool ZQDBMigration::updateDBFromVersion12To13() {
  // The tables of this version are created before Collection gets its link to them. Step 26 later
  // looks for items by this same c_listenCollect_id of 0 when it merges two default collections.
  bool ok = ZQDBSchema::createDBVersion13Table(m_db);
  // Existing collection items thereby belong to the default listen collection (lc_id 0).
  ok = addColumns(m_db, {"alter table Collection add column c_listenCollect_id INTEGER DEFAULT(0)",
                         "alter table Collection add column c_version TEXT DEFAULT('0')"}) &&
       ok;
  return ok;
}

// These counts default to 0 for accounts already stored, whereas u_follows and u_fans from step 12
// stay null until written.
bool ZQDBMigration::updateDBVersionTo14() {
  return addColumns(m_db, {"alter table User add column u_collectionCount INTEGER DEFAULT(0)",
                           "alter table User add column u_albumCount INTEGER DEFAULT(0)",
                           "alter table User add column u_bookCount INTEGER DEFAULT(0)"});
}

// cn_pContent and cn_extInfo are among the columns step 27 copies by name, so they must be in
// place by then.
bool ZQDBMigration::updateDBVersionTo15() {
  return addColumns(m_db, {"alter table CommentNotice add column cn_pContent TEXT",
                           "alter table CommentNotice add column cn_extInfo TEXT",
                           "alter table HistoryPlay add column h_playSeconds REAL"});
}

// Rewrites collection titles as base64, with the description appended where one exists. A second
// pass would encode the encoded text again, so the step may run to completion only once per file.
// The shared transaction provides for that: either all rewritten rows and version 16 are stored,
// or none of them.
bool ZQDBMigration::updateDBVersionTo16() {
  struct Row {
    qint64 id;
    qint64 entityId;
    int entityType;
    QString title;
  };
  std::vector<Row> rows;
  // Takes the 2000 most recently updated items at most; rows beyond that or outside the filter
  // keep their titles as they are. A null c_recordState or c_updateState also excludes a row, as a
  // comparison with null is not true in SQL.
  auto rs = m_db.executeQuery(ZQStatement(
      "select c_id, c_entityId, c_entityType, c_title from Collection "
      "where c_recordState != -1 and c_updateState < 2 order by c_updateTime desc limit 2000"));
  if (!rs) return false;
  while (rs->next()) {
    rows.push_back({rs->longLongForColumn(0), rs->longLongForColumn(1), rs->intForColumn(2),
                    rs->stringForColumn(3)});
  }
  // The rows are held in memory by now, so the query is released before the loop starts changing
  // the very table it read.
  rs.reset();

  bool ok = true;
  for (const Row& row : rows) {
    // Picks the table that holds the description: T_BOOK_LIST for books, ProgrammeDetail for every
    // other entity type. The same flag must steer both the read and the write back.
    const bool book = row.entityType == ZQPlayerEntityBook;
    QString description;
    auto desc = book ? m_db.executeQuery(ZQStatement(
                           "select BL_description from T_BOOK_LIST where BL_book_id = ?",
                           {row.entityId}))
                     : m_db.executeQuery(ZQStatement(
                           "select pd_description from ProgrammeDetail where pd_id = ?",
                           {row.entityId}));
    // A query that cannot run fails the step, though the loop still visits the remaining items. An
    // item without a detail row is no failure: its description just stays empty.
    if (!desc) {
      ok = false;
      continue;
    }
    while (desc->next()) description = desc->stringForColumn(0);
    // Released before the update below writes to the table this query was reading.
    desc.reset();

    // The title "Book" becomes "Qm9vaw==". With the description "Hi" the stored value is
    // "Qm9vaw==#SGk=", and without one no '#' is added. As base64 never contains '#', the first
    // one marks the boundary.
    QString title = base64(row.title);
    if (!description.isEmpty()) {
      // Encoded once and used twice, so the detail table and the collection title carry the
      // identical text.
      const QString encoded = base64(description);
      const bool written =
          book ? m_db.executeUpdate(ZQStatement(
                     "update T_BOOK_LIST set BL_description = ? where BL_book_id = ?",
                     {encoded, row.entityId}))
               : m_db.executeUpdate(ZQStatement(
                     "update ProgrammeDetail set pd_description = ? where pd_id = ?",
                     {encoded, row.entityId}));
      ok = written && ok;
      title += QLatin1Char('#') + encoded;
    }
    ok = m_db.executeUpdate(ZQStatement("update Collection set c_title = ? where c_id = ?",
                                        {title, row.id})) &&
         ok;
  }
  return ok;
}

bool ZQDBMigration::updateDBVersionTo17() {
  return addColumns(m_db, {"alter table ProgrammeDetail add column pd_coverUrl TEXT",
                           "alter table ProgrammeAudios add column pa_cover TEXT"});
}

// cn_isV and cn_isMember complete the set of CommentNotice columns that the copy in step 27
// expects, after those of steps 10 and 15.
bool ZQDBMigration::updateDBVersionTo18() {
  return addColumns(m_db, {"alter table T_BOOK_LIST add column BL_undownload INTEGER DEFAULT(0)",
                           "alter table CommentNotice add column cn_isV INTEGER DEFAULT(0)",
                           "alter table CommentNotice add column cn_isMember INTEGER DEFAULT(0)"});
}

bool ZQDBMigration::updateDBVersionTo19() { return ZQDBSchema::createDBVersion19Table(m_db); }

bool ZQDBMigration::updateDBVersionTo20() {
  bool ok = ZQDBSchema::createDBVersion20Table(m_db);
  ok = addColumns(m_db, {"alter table User add column u_bbCount INTEGER DEFAULT(0)",
                         "alter table T_BOOK_LIST add column BL_pay_type INTEGER DEFAULT(0)",
                         "alter table T_book_sections add column BS_section_hasBuy INTEGER DEFAULT(0)"}) &&
       ok;
  return ok;
}

bool ZQDBMigration::updateDBVersionTo21() {
  // The bought-book store's own migration fails whenever its column exists already.
  if (m_boughtBookStore) m_boughtBookStore();
  // The result covers only this column. The bought-book store is outside this transaction, so if
  // the step is rolled back its migration is called again on the next attempt and has to cope with
  // a repeat.
  return addColumns(m_db, {"alter table listenCollection add column lc_nickName TEXT DEFAULT('')"});
}

bool ZQDBMigration::updateDBVersionTo22() {
  return addColumns(m_db, {"alter table T_BOOK_LIST add column BL_reward INTEGER DEFAULT(0)",
                           "alter table ProgrammeDetail add column pd_reward INTEGER DEFAULT(0)"});
}

bool ZQDBMigration::updateDBVersionTo24() {
  bool ok = ZQDBSchema::createDBVersion24Table(m_db);
  ok = addColumns(m_db, {"alter table User add column u_email TEXT DEFAULT('')"}) && ok;
  return ok;
}

// SQLite accepts a NOT NULL column on an existing table only with a default that is not null, so
// the defaults on the two ReadBookDetail columns cannot be dropped.
bool ZQDBMigration::updateDBVersionTo25() {
  return addColumns(m_db,
                    {"alter table T_BOOK_LIST add column BL_refId INTEGER DEFAULT(0)",
                     "alter table ReadBookDetail add column b_freeEndTime REAL NOT NULL DEFAULT(0)",
                     "alter table ReadBookDetail add column b_refId INTEGER NOT NULL DEFAULT(0)",
                     "alter table Collection add column c_payType INTEGER DEFAULT(0)"});
}

bool ZQDBMigration::updateDBVersionTo26() {
  bool ok = true;
  // updateTable has already dealt with a missing T_BOOK_LIST, so this matters when the step is
  // called directly. The additions below then meet columns that are already there, which
  // addColumns accepts.
  if (!m_db.tableExists(QStringLiteral("T_BOOK_LIST"))) ok = ZQDBSchema::createTable(m_db);
  ok = addColumns(m_db, {"alter table T_BOOK_LIST add column BL_strategy INTEGER DEFAULT(0)",
                         "alter table T_book_sections add column BS_strategy INTEGER DEFAULT(0)",
                         "alter table Collection add column c_strategy INTEGER DEFAULT(0)",
                         "alter table User add column u_newPoint INTEGER DEFAULT(0)",
                         "alter table User add column u_tickets INTEGER DEFAULT(0)"}) &&
       ok;

  // Two default collections (the seeded one and the one the server named the same): the
  // items of the seeded one move to the other, and the seeded row goes.
  int found = 0;
  // Remains 0 unless a collection with a real id carries the default name.
  qint64 otherId = 0;
  auto rs = m_db.executeQuery(ZQStatement("select lc_id from listenCollection where lc_name = ?",
                                          {QString::fromUtf8(ZQDBSchema::defaultListenCollectionName())}));
  if (!rs) return false;
  while (rs->next()) {
    ++found;
    // Id 0 is the seeded row; it is counted above but never becomes the target of the move.
    if (const qint64 id = rs->longLongForColumn(0)) otherId = id;
  }
  rs.reset();
  // With ids 0 and 57 found, items pointing to 0 are changed to 57 and row 0 is deleted. A lone
  // default collection gives a count of 1 and stays untouched.
  if (found == 2 && otherId != 0) {
    if (m_db.executeUpdate(ZQStatement(
            "update Collection set c_listenCollect_id = ? where c_listenCollect_id = 0", {otherId}))) {
      // Runs only after the items have moved, so that no item is left pointing to a deleted
      // collection.
      ok = m_db.executeUpdate(ZQStatement("delete from listenCollection where lc_id = 0")) && ok;
    } else {
      ok = false;
    }
  }
  return ok;
}

namespace {

// Rebuilds a table under the current layout, keeping every row: the old table is renamed,
// the new one created, the rows copied by column name, and the old one dropped. A table
// that does not exist is just created.
bool rebuild(ZQDatabase& db, const QString& table, ZQSqlText rename, ZQSqlText create, ZQSqlText copy,
             ZQSqlText drop) {
  // There are no rows to keep in this case, so the rename, copy and drop are skipped; running them
  // would fail on the absent table.
  if (!db.tableExists(table)) return db.executeUpdate(ZQStatement(create));
  // The rename comes first because the new table takes over the old name. The && chain stops at
  // the first failure, so the drop is never reached after a failed copy. A failure midway leaves
  // the table under its temporary name, which is why the caller must hold a transaction that
  // undoes it.
  return db.executeUpdate(ZQStatement(rename)) && db.executeUpdate(ZQStatement(create)) &&
         db.executeUpdate(ZQStatement(copy)) && db.executeUpdate(ZQStatement(drop));
}

}  // namespace

// In each copy the insert and select lists must name the same columns in the same order, as SQL
// pairs them by position. A column left out of both would lose its data when the old table is
// dropped. The create statements come from ZQDBSchema, so a change to those layouts also changes
// this step: a new required column without a default would make the copy fail.
bool ZQDBMigration::updateDBVersionTo27() {
  // Message rows are keyed by their owner as well, so that two accounts on one device
  // keep their own chats, letters and notices. Every new key holds the old one, so every
  // stored row fits; a copy that fails rolls the whole step back.
  return rebuild(m_db, QStringLiteral("ChatSessionList"), "alter table ChatSessionList rename to ChatSessionList_v26",
                 ZQDBSchema::buildCreateMsgChatSessionListTableSql(),
                 "insert into ChatSessionList (csl_msgId, csl_otherUserId, csl_otherUserNick, csl_otherUserCover, "
                 "csl_content, csl_unreadCount, csl_createTime, csl_activeUserId) "
                 "select csl_msgId, csl_otherUserId, csl_otherUserNick, csl_otherUserCover, csl_content, "
                 "csl_unreadCount, csl_createTime, csl_activeUserId from ChatSessionList_v26",
                 "drop table ChatSessionList_v26") &&
         rebuild(m_db, QStringLiteral("ChatSessionDetail"),
                 "alter table ChatSessionDetail rename to ChatSessionDetail_v26",
                 ZQDBSchema::buildCreateMsgChatSessionDetailTableSql(),
                 "insert into ChatSessionDetail (csd_msgId, csd_otherUserId, csd_otherUserNick, csd_otherUserCover, "
                 "csd_senderId, csd_content, csd_state, csd_createTime, csd_sendOk, csd_fake, csd_sendId, "
                 "csd_activeUserId) "
                 "select csd_msgId, csd_otherUserId, csd_otherUserNick, csd_otherUserCover, csd_senderId, "
                 "csd_content, csd_state, csd_createTime, csd_sendOk, csd_fake, csd_sendId, csd_activeUserId "
                 "from ChatSessionDetail_v26",
                 "drop table ChatSessionDetail_v26") &&
         rebuild(m_db, QStringLiteral("SystemNotice"), "alter table SystemNotice rename to SystemNotice_v26",
                 ZQDBSchema::buildCreateMsgSystemNoticeTableSql(),
                 "insert into SystemNotice (sn_msgId, sn_senderId, sn_senderNick, sn_senderCover, sn_content, "
                 "sn_state, sn_createTime, sn_userId) "
                 "select sn_msgId, sn_senderId, sn_senderNick, sn_senderCover, sn_content, sn_state, "
                 "sn_createTime, sn_userId from SystemNotice_v26",
                 "drop table SystemNotice_v26") &&
         rebuild(m_db, QStringLiteral("CommentNotice"), "alter table CommentNotice rename to CommentNotice_v26",
                 ZQDBSchema::buildCreateMsgCommentNoticeTableSql(),
                 "insert into CommentNotice (cn_msgId, cn_senderId, cn_senderNick, cn_senderCover, cn_content, "
                 "cn_state, cn_createTime, cn_entityId, cn_entityName, cn_entityType, cn_entityCover, "
                 "cn_commentType, cn_entityAuthor, cn_entityAnnouncer, cn_cCommentType, cn_cCommentId, "
                 "cn_entitySource, cn_commentId, cn_userId, cn_pContent, cn_extInfo, cn_isV, cn_isMember) "
                 "select cn_msgId, cn_senderId, cn_senderNick, cn_senderCover, cn_content, cn_state, "
                 "cn_createTime, cn_entityId, cn_entityName, cn_entityType, cn_entityCover, cn_commentType, "
                 "cn_entityAuthor, cn_entityAnnouncer, cn_cCommentType, cn_cCommentId, cn_entitySource, "
                 "cn_commentId, cn_userId, cn_pContent, cn_extInfo, cn_isV, cn_isMember from CommentNotice_v26",
                 "drop table CommentNotice_v26");
}

// The chapter page read finds its rows and their download rows through indexes instead of
// walking both tables. An index changes no stored row.
bool ZQDBMigration::updateDBVersionTo28() { return ZQDBSchema::createDBVersion28Table(m_db); }

}  // namespace zq
