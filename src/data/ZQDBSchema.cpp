/*
 * Holds the database schema as SQL text and runs it. createTable walks through the table groups in
 * version order, adds two starting rows and records the version number last. A group collects
 * statements from the build methods, which return text and touch no database, and passes them to
 * runAll. The statements say "if not exists", so running a group again leaves existing tables as
 * they are; a column added to the text here reaches a database only where that table is still to
 * be created. Later groups index tables of earlier ones, so the order matters.
 */
#include "data/ZQDBSchema.h"

#include "data/ZQDatabase.h"
#include "platform/foundation/Clock.h"

#include <initializer_list>

namespace zq {

namespace {

// Runs every statement, also after a failure; true when all succeeded.
bool runAll(ZQDatabase& db, std::initializer_list<ZQSqlText> statements) {
  bool ok = true;
  // The call stands to the left of && so that it runs even when ok is already false; swapped, the
  // first failure would skip the rest. With three statements of which the second fails, ok goes
  // true, false, false, and the third is still executed.
  for (const ZQSqlText& sql : statements) ok = db.executeUpdate(ZQStatement(sql)) && ok;
  return ok;
}

}  // namespace

// A string literal with static lifetime, so callers do not free it. The bytes are turned into a
// QString with fromUtf8 where the row is written, which ties this source file to UTF-8. Changing
// the text does not rename a row already stored until insertDefaultListenCollection runs again.
const char* ZQDBSchema::defaultListenCollectionName() {
  return "我喜欢的书籍（默认收藏）";
}

// Keeps going after a failed group, since the call precedes "&& ok" on each line, and reports the
// failure at the end. Three orders must hold: the first group creates T_BOOK_CATEGORY before
// insertRootCategory fills it, it creates db_Version before the last statement writes to it, and
// createDBVersion28Table comes after the groups that own the tables it indexes.
bool ZQDBSchema::createTable(ZQDatabase& db) {
  bool ok = createBeforeDBVersionTable(db);
  ok = createDBVersion6Table(db) && ok;
  ok = createDBVersion7Table(db) && ok;
  ok = createDBVersion9Table(db) && ok;
  ok = createDBVersion11Table(db) && ok;
  ok = createDBVersion13Table(db) && ok;
  ok = insertRootCategory(db) && ok;
  ok = createDBVersion19Table(db) && ok;
  ok = createDBVersion20Table(db) && ok;
  ok = createDBVersion24Table(db) && ok;
  ok = createDBVersion28Table(db) && ok;
  // Leaves before the version is written, so this call does not stamp a half-built schema with the
  // current number.
  if (!ok) return false;
  // "or ignore" makes a repeat harmless: Version is unique, so a second insert of kVersion is
  // dropped and still counts as success. A row with a different number would stay beside it;
  // replacing the number is the work of recordVersion.
  return db.executeUpdate(
      ZQStatement("insert or ignore into db_Version (Version) values (?)", {kVersion}));
}

// The base group, on which later ones rest: createDBVersion28Table indexes its T_book_sections,
// and createTable and recordVersion write to its db_Version. SQLite does not look up the target of
// a "references" clause while creating a table, so the order within this list is free.
bool ZQDBSchema::createBeforeDBVersionTable(ZQDatabase& db) {
  return runAll(db, {buildCreateCategoryTableSql(), buildCreateBookListTableSql(),
                     buildCreateBookSortTableSql(), buildCreateBookHotestTableSql(),
                     buildCreateBookNewstTableSql(), buildCreateBookRecommendTableSql(),
                     buildCreateBookSectionTableSql(), buildCreateBookCollectionTableSql(),
                     buildCreateBookHistoryTableSql(), buildCreateLastPlayTableSql(),
                     buildCreateBookDownloadTableSql(), buildCreateDBVersionTableSql()});
}

// Adds the account table and the two custom category tables. None of the three declares a
// reference to another table, so the group does not depend on the base group having run.
bool ZQDBSchema::createDBVersion6Table(ZQDatabase& db) {
  return runAll(db, {buildCreateUserTableSql(), buildCreateCustomCategoryTableSql(),
                     buildCreateCustomBookSortTableSql()});
}

// Message tables. In all four the primary key includes the id of the local account, so several
// accounts can share one database file without mixing their messages.
bool ZQDBSchema::createDBVersion7Table(ZQDatabase& db) {
  return runAll(db, {buildCreateMsgChatSessionListTableSql(),
                     buildCreateMsgChatSessionDetailTableSql(),
                     buildCreateMsgSystemNoticeTableSql(), buildCreateMsgCommentNoticeTableSql()});
}

// Tables keyed by entity id and type, along with programmes, announcers and likes. Collection,
// HistoryPlay and Download do not replace MarkedList, PlayHistory and DownloadTask here: a new
// database gets both sets. Download must exist before createDBVersion28Table indexes it.
bool ZQDBSchema::createDBVersion9Table(ZQDatabase& db) {
  return runAll(db, {buildCreateProgrammeDetailTableSql(), buildCreateProgrammeAudioTableSql(),
                     buildCreateAnnouncersTableSql(), buildCreateProgrammesTableSql(),
                     buildCreateUserCollectionTableSql(), buildCreateUserPlayHistoryTableSql(),
                     buildCreateUserDownloadTableSql(), buildCreateFollowTableSql(),
                     buildCreatAnnouncerDetailTableSql(), buildCreateLikeTableSql()});
}

bool ZQDBSchema::createDBVersion11Table(ZQDatabase& db) {
  return runAll(db, {buildCreateRecordingAudiosTableSql()});
}

// Split into separate steps because a row has to be inserted between two table creations. The
// insert needs listenCollection from the statement just before it; Image_topic is created even if
// that insert failed, and the failure still shows in the result.
bool ZQDBSchema::createDBVersion13Table(ZQDatabase& db) {
  bool ok = runAll(db, {buildCreateListenCollectionTableSql()});
  ok = insertDefaultListenCollection(db) && ok;
  return runAll(db, {buildCreateImageTopciTableSql()}) && ok;
}

// The index comes last in the list because it is built on ReadChapterList, and runAll executes the
// statements in the order written.
bool ZQDBSchema::createDBVersion19Table(ZQDatabase& db) {
  return runAll(db, {buildCreateReadBookDownloadTableSql(), buildCreateReadBookDetail(),
                     buildCreateReadChapterList(), buildReadChapterListIndex()});
}

bool ZQDBSchema::createDBVersion20Table(ZQDatabase& db) {
  return runAll(db, {buildCreateBookPriceTableSql()});
}

bool ZQDBSchema::createDBVersion24Table(ZQDatabase& db) {
  return runAll(db, {buildCreateReadAutoBuySql()});
}

// Adds indexes to tables from older groups: T_book_sections from the base group and Download from
// version 9. "if not exists" covers an index that is already there, not a missing table, so both
// groups must have run first.
bool ZQDBSchema::createDBVersion28Table(ZQDatabase& db) {
  return runAll(db, {buildBookSectionsPageIndex(), buildDownloadFakeEntityIdIndex()});
}

// Writes the built-in folder under lc_id 0. Since lc_id is the primary key, "or replace" deletes
// an existing row 0 and writes a new one: its counts return to 0, both times become the current
// time, and lc_nickName, which is not listed, falls back to its default. Running this on a
// database in use therefore resets that folder's row.
bool ZQDBSchema::insertDefaultListenCollection(ZQDatabase& db) {
  // Read once, so lc_updateTime and lc_collectFolderTime hold exactly the same value.
  const double now = Clock::current()->nowSeconds();
  return db.executeUpdate(ZQStatement(
      "insert or replace into listenCollection (lc_name, lc_id, lc_collectFolderId, lc_cover, "
      "lc_updateTime, lc_collectFolderTime, lc_entityUpdateTime, lc_itemsCount, "
      "lc_collectedCount, lc_type, lc_commentCount, lc_updateCount, lc_state, lc_userId, "
      "lc_backFolderType) values (?, 0, 0, '', ?, ?, 0, 0, 0, 1, 0, 0, 0, -10000, 1)",
      {QString::fromUtf8(defaultListenCollectionName()), now, now}));
}

// Gives top-level categories a parent row to point at: category 0, whose own parent is -1 and so
// lies outside the ids used here. BC_category_id is unique, so on a repeat "or ignore" keeps the
// existing row, including a name or cover changed since; the default folder's insert overwrites
// instead. Columns not listed stay NULL.
bool ZQDBSchema::insertRootCategory(ZQDatabase& db) {
  return db.executeUpdate(ZQStatement(
      "insert or ignore into T_BOOK_CATEGORY (BC_category_id, BC_parent_id, BC_name) "
      "values (0, -1, ?)",
      {QStringLiteral("一级分类的父分类")}));
}

// Leaves exactly one row on success. The delete is needed because the unique constraint bars only
// equal numbers: inserting 28 beside 27 would be accepted and leave two versions in the table. If
// the delete fails, && skips the insert and the old number stays.
bool ZQDBSchema::recordVersion(ZQDatabase& db, int version) {
  return db.executeUpdate(ZQStatement("delete from db_Version")) &&
         db.executeUpdate(ZQStatement("insert into db_Version (Version) values (?)", {version}));
}

// Allows one chapter per position in a book, on top of the primary key on cl_chapterId. With
// chapter 10 stored at book 1, position 3, a plain insert of chapter 11 at the same position
// fails, while "insert or replace" removes chapter 10. Creation itself fails on a table that
// already holds such a pair twice.
ZQSqlText ZQDBSchema::buildReadChapterListIndex() {
  return "create unique index if not exists index_readChapterList "
         "on ReadChapterList (cl_bookId, cl_modelSection)";
}

// Serves lookups by book and by book plus page, because SQLite can search on the leading column
// alone; a search by PageNum alone cannot seek in it this way. It is not unique, since a page of a
// book holds many sections.
ZQSqlText ZQDBSchema::buildBookSectionsPageIndex() {
  return "create index if not exists index_bookSections_page on T_book_sections (BS_book_id, PageNum)";
}

// Speeds up finding downloads by d_fakeEntityId, which the table's own unique constraint does not
// cover. It is not unique, so several audios may carry the same value.
ZQSqlText ZQDBSchema::buildDownloadFakeEntityIdIndex() {
  return "create index if not exists index_download_fakeEntityId on Download (d_fakeEntityId)";
}

// The "id" column is SQLite's row id and is assigned automatically; the category's real identity
// is BC_category_id. Its unique constraint does two jobs: it lets insertRootCategory ignore a
// repeat, and it makes the column a valid target for the references in T_BOOK_LIST and
// T_BOOK_SORT_LIST.
ZQSqlText ZQDBSchema::buildCreateCategoryTableSql() {
  return "create table if not exists T_BOOK_CATEGORY ("
         "id integer primary key, "
         "BC_category_id integer unique, "
         "BC_parent_id integer, "
         "BC_type integer, "
         "BC_name text, "
         "BC_cover text, "
         "BC_description text, "
         "BC_update_time real, "
         "BC_update_time_recommend real, "
         "BC_update_time_newest real, "
         "BC_update_time_hotest real)";
}

// One row per book through the unique BL_book_id, which T_book_sections and PlayHistory refer to.
// "on update cascade" takes effect only on connections with foreign keys switched on. The defaults
// of 0 apply when an insert leaves the column out; an explicit NULL is stored as NULL, so readers
// still have to expect it.
ZQSqlText ZQDBSchema::buildCreateBookListTableSql() {
  return "create table if not exists T_BOOK_LIST ("
         "id integer primary key, "
         "BL_book_id integer unique, "
         "BL_category_id integer references T_BOOK_CATEGORY (BC_category_id) on update cascade, "
         "BL_category_name text, "
         "BL_section_count integer, "
         "BL_hot integer, "
         "BL_state integer, "
         "BL_download_price integer, "
         "BL_undownload integer default(0), "
         "BL_listen_price integer, "
         "BL_comment_count integer, "
         "BL_comment_mean text, "
         "BL_sectioin_count integer, "
         "BL_name text, "
         "BL_announcer text, "
         "BL_author text, "
         "BL_book_updatetime text, "
         "BL_description text, "
         "BL_cover text, "
         "BL_marked boolean default(0), "
         "BL_sort integer default(0), "
         "BL_update_time real, "
         "BL_section_update_time real, "
         "BL_announcerId text, "
         "BL_pay_type integer, "
         "BL_reward integer default(0), "
         "BL_refId integer default(0), "
         "BL_strategy integer default(0))";
}

// Keeps three ranks in one row. Nothing here is unique but the row id, so the same book can be
// inserted twice for one category; a writer has to delete or update the old row itself. The three
// BookSortList tables prevent this with a key over book and category.
ZQSqlText ZQDBSchema::buildCreateBookSortTableSql() {
  return "create table if not exists T_BOOK_SORT_LIST ("
         "id integer primary key, "
         "BSL_book_id integer, "
         "BSL_sort_recommend integer, "
         "BSL_sort_newest integer, "
         "BSL_sort_hotest integer, "
         "BSL_category_id integer references T_BOOK_CATEGORY (BC_category_id) on update cascade)";
}

// One rank per book and category. Book 7 may stand in categories 1 and 2 as two rows, but a second
// row for (7, 1) conflicts.
ZQSqlText ZQDBSchema::buildCreateBookHotestTableSql() {
  return "create table if not exists BookSortListHotest ("
         "BookId integer, "
         "CategoryId integer, "
         "Sort integer, "
         "primary key (BookId, CategoryId))";
}

// Same columns and key as BookSortListHotest, held in a table of its own so that one ranking can
// be emptied and refilled without touching the others.
ZQSqlText ZQDBSchema::buildCreateBookNewstTableSql() {
  return "create table if not exists BookSortListNewest ("
         "BookId integer, "
         "CategoryId integer, "
         "Sort integer, "
         "primary key (BookId, CategoryId))";
}

// Third table of the same shape; a column added to one of the three has to be added to the others
// if they are to stay interchangeable.
ZQSqlText ZQDBSchema::buildCreateBookRecommendTableSql() {
  return "create table if not exists BookSortListRecommend ("
         "BookId integer, "
         "CategoryId integer, "
         "Sort integer, "
         "primary key (BookId, CategoryId))";
}

// BS_section_id is the key by itself, so section ids must be unique over the whole table, not just
// within a book. The reference has no "on delete" action: deleting a book does not delete its
// sections, and with foreign keys switched on SQLite refuses the delete while sections remain.
// PageNum is NULL until a writer sets it.
ZQSqlText ZQDBSchema::buildCreateBookSectionTableSql() {
  return "create table if not exists T_book_sections ("
         "BS_section_id integer primary key, "
         "BS_book_id integer references T_BOOK_LIST (BL_book_id) on update cascade, "
         "BS_download_price INTEGER, "
         "BS_listen_price INTEGER, "
         "BS_duration INTEGER, "
         "BS_file_size INTEGER, "
         "BS_section_index INTEGER, "
         "BS_name TEXT, "
         "BS_server_path TEXT, "
         "BS_local_path TEXT, "
         "BS_free_type INTEGER, "
         "BS_section_hasBuy INTEGER, "
         "BS_lyric integer DEFAULT(1), "
         "PageNum integer DEFAULT(NULL), "
         "BS_fakeEntityId TEXT DEFAULT (''), "
         "BS_strategy integer DEFAULT(0), "
         "AddedTime real)";
}

// A book can be listed once, through the unique BookId. There is no reference to T_BOOK_LIST;
// name, author and cover are copied into the row, so an entry can be shown without the book's own
// row, but a change made there does not reach it.
ZQSqlText ZQDBSchema::buildCreateBookCollectionTableSql() {
  return "create table if not exists MarkedList ("
         "id integer primary key, "
         "BookId integer unique, "
         "BookName text, "
         "SectionCount integer, "
         "Hot integer, "
         "BookState integer, "
         "Announcer text, "
         "Author text, "
         "CommentCount integer, "
         "Cover text, "
         "UpdateState integer default(0), "
         "RecordStatus integer default(0), "
         "AddedTime real)";
}

// SectionId and BookId are each unique, so a book has at most one row, and so does a section. One
// insert can clash with two rows: given (section 11, book 5) and (section 20, book 6), an "insert
// or replace" of (section 20, book 5) removes both. Code that writes here with replace must expect
// the count to drop.
ZQSqlText ZQDBSchema::buildCreateBookHistoryTableSql() {
  return "create table if not exists PlayHistory ("
         "ID integer primary key, "
         "SectionId integer unique, "
         "SectionIndex integer, "
         "Progress real, "
         "IsLastPlay boolean, "
         "BookId integer unique references T_BOOK_LIST (BL_book_id) on update cascade, "
         "BookName integer, "
         "SectionCount integer, "
         "Hot integer, "
         "BookState integer, "
         "Announcer text, "
         "Author text, "
         "Cover text, "
         "UpdateState integer default(0), "
         "RecordStatus integer default(0), "
         "AddedTime real, "
         "PlayEnterType integer default(0), "
         "PageNum integer default(null))";
}

// Has no primary key, and only SectionId is unique, so the table itself does not limit the content
// to one row: sections 11 and 12 of the same book can both be present. A writer that wants a
// single entry must clear the old one first.
ZQSqlText ZQDBSchema::buildCreateLastPlayTableSql() {
  return "create table if not exists LastPlayInfo ("
         "SectionId integer unique, "
         "SectionIndex integer, "
         "Progress real, "
         "BookId integer, "
         "BookName text, "
         "SectionCount integer, "
         "Hot integer, "
         "BookState integer, "
         "Announcer text, "
         "Author text, "
         "Cover text, "
         "UpdateState integer default(0), "
         "RecordStatus integer default(0), "
         "PlayEnterType integer default(0), "
         "PageNum integer default(null))";
}

// SectionId alone identifies a task, so a section is queued at most once whatever its book.
// Columns with NOT NULL and a default can be left out of an insert, but passing NULL for them
// fails the statement, except under "or replace", where SQLite puts in the default.
ZQSqlText ZQDBSchema::buildCreateBookDownloadTableSql() {
  return "create table if not exists DownloadTask ("
         "id INTEGER PRIMARY KEY, "
         "BookId INTEGER, "
         "SectionId INTEGER UNIQUE, "
         "SectionName TEXT NOT NULL DEFAULT '', "
         "SectionIndex INTEGER NOT NULL DEFAULT 0, "
         "DownloadStatus INTEGER NOT NULL DEFAULT 0, "
         "SectionURL TEXT NOT NULL DEFAULT '', "
         "DownloadProgress REAL NOT NULL DEFAULT 0, "
         "AddedTime REAL, "
         "FileSize INTEGER, "
         "HasLyric INTEGER DEFAULT (1), "
         "Cover text, "
         "PageNum integer default(null))";
}

// The unique constraint is what the "insert or ignore" in createTable relies on. It does not limit
// the table to one row, which is why recordVersion deletes before it inserts.
ZQSqlText ZQDBSchema::buildCreateDBVersionTableSql() {
  return "create table if not exists db_Version ("
         "Version integer unique)";
}

// u_token, u_account and u_nickName are NOT NULL without a default, so an insert must supply all
// three. u_state is text, unlike u_userState: sorting or comparing it as a range goes by
// characters, with '10' before '9'.
ZQSqlText ZQDBSchema::buildCreateUserTableSql() {
  return "create table if not exists User ("
         "u_id INTEGER PRIMARY KEY, "
         "u_token TEXT NOT NULL, "
         "u_account TEXT NOT NULL, "
         "u_nickName TEXT NOT NULL, "
         "u_cover TEXT, "
         "u_backCover TEXT, "
         "u_birthday TEXT, "
         "u_gender INT NOT NULL DEFAULT(1), "
         "u_userState INT NOT NULL DEFAULT(0), "
         "u_areaIds TEXT, "
         "u_address TEXT, "
         "u_des TEXT, "
         "u_state TEXT NOT NULL DEFAULT('-1'), "
         "u_point INT NOT NULL DEFAULT(0), "
         "u_purchaseTime TEXT, "
         "u_remainDay INT NOT NULL DEFAULT(0), "
         "u_feeType INT NOT NULL DEFAULT(0), "
         "u_downloadCount INT NOT NULL DEFAULT(0), "
         "u_remainCount INT NOT NULL DEFAULT(0), "
         "u_grade INT NOT NULL DEFAULT(0), "
         "u_coin INTEGER NOT NULL DEFAULT(0), "
         "u_receiveLetter INTEGER NOT NULL DEFAULT(0), "
         "u_fans INT NOT NULL DEFAULT(0), "
         "u_follows INT NOT NULL DEFAULT(0), "
         "u_collectionCount INTEGER NOT NULL DEFAULT(0), "
         "u_albumCount INTEGER NOT NULL DEFAULT(0), "
         "u_bookCount INTEGER NOT NULL DEFAULT(0), "
         "u_bbCount INTEGER NOT NULL DEFAULT(0), "
         "u_email TEXT, "
         "u_newPoint INTEGER NOT NULL DEFAULT(0), "
         "u_tickets INTEGER NOT NULL DEFAULT(0), "
         "u_isV INT NOT NULL DEFAULT(0))";
}

// The key joins category and parent, so the same category can hang under two parents as two rows,
// each with its own name and covers. An update by cc_categoryId alone changes both.
ZQSqlText ZQDBSchema::buildCreateCustomCategoryTableSql() {
  return "create table if not exists CustomCategory ("
         "cc_categoryId INTEGER, "
         "cc_parentId INTEGER, "
         "cc_type INTEGER, "
         "cc_other INTEGER, "
         "cc_name TEXT, "
         "cc_description TEXT, "
         "cc_coverFirst TEXT, "
         "cc_coverSecond TEXT, "
         "cc_lastUpdatetime REAL, "
         "primary key (cc_categoryId, cc_parentId))";
}

// The parent is part of the key here too: a book may appear once per category and parent. Title,
// cover and announcer are copies, so the same book can show different values in two places until
// both rows are rewritten.
ZQSqlText ZQDBSchema::buildCreateCustomBookSortTableSql() {
  return "create table if not exists CustomBookSort ("
         "cb_bookId INTEGER, "
         "cb_cover TEXT, "
         "cb_bookName TEXT, "
         "cb_announcer TEXT, "
         "cb_sectionCount INTEGER, "
         "cb_bookHot INTEGER, "
         "cb_categoryId INTEGER, "
         "cb_parentId INTEGER, "
         "cb_lastUpdatetime REAL, "
         "cb_state INTEGER, "
         "primary key (cb_bookId, cb_categoryId, cb_parentId))";
}

// One row per conversation partner and local account: accounts 1 and 2 both writing with user 9
// give two rows. csl_msgId is outside the key, so a newer message updates the row rather than
// adding one. The cover is NOT NULL without a default, so a partner without a picture still needs
// a text.
ZQSqlText ZQDBSchema::buildCreateMsgChatSessionListTableSql() {
  return "create table if not exists ChatSessionList ("
         "csl_msgId INTEGER, "
         "csl_otherUserId INTEGER, "
         "csl_otherUserNick TEXT, "
         "csl_otherUserCover TEXT NOT NULL, "
         "csl_content TEXT, "
         "csl_unreadCount INTEGER, "
         "csl_createTime REAL, "
         "csl_activeUserId INTEGER NOT NULL, "
         "PRIMARY KEY (csl_otherUserId, csl_activeUserId))";
}

// The conflict rule sits in the key, so even a plain insert of a known message replaces the stored
// one; a conflict clause in the statement itself takes precedence. Replacing deletes the old row
// first, so columns the insert leaves out do not keep their old value: csd_fake returns to 0 and
// the others become NULL.
ZQSqlText ZQDBSchema::buildCreateMsgChatSessionDetailTableSql() {
  return "create table if not exists ChatSessionDetail ("
         "csd_msgId INTEGER, "
         "csd_otherUserId INTEGER, "
         "csd_otherUserNick TEXT, "
         "csd_otherUserCover TEXT NOT NULL, "
         "csd_senderId INTEGER, "
         "csd_content TEXT, "
         "csd_state INTEGER, "
         "csd_createTime REAL, "
         "csd_sendOk INTEGER, "
         "csd_fake INTEGER DEFAULT(0), "
         "csd_sendId INTEGER, "
         "csd_activeUserId INTEGER NOT NULL, "
         "PRIMARY KEY (csd_msgId, csd_otherUserId, csd_activeUserId) ON CONFLICT REPLACE)";
}

// The same message id may be stored once for each account. Unlike ChatSessionDetail the key has no
// conflict rule, so a plain insert of a notice already stored fails; a writer that may see it
// twice has to say "or replace" or "or ignore".
ZQSqlText ZQDBSchema::buildCreateMsgSystemNoticeTableSql() {
  return "create table if not exists SystemNotice ("
         "sn_msgId INTEGER, "
         "sn_senderId INTEGER, "
         "sn_senderNick TEXT, "
         "sn_senderCover TEXT NOT NULL, "
         "sn_content TEXT, "
         "sn_state INTEGER, "
         "sn_createTime REAL, "
         "sn_userId INTEGER, "
         "PRIMARY KEY (sn_msgId, sn_userId))";
}

// Keyed like SystemNotice, by message and account. cn_senderCover is the one column that must be
// supplied besides the key, being NOT NULL without a default; the entity and comment columns
// accept NULL and need a check when read.
ZQSqlText ZQDBSchema::buildCreateMsgCommentNoticeTableSql() {
  return "create table if not exists CommentNotice ("
         "cn_msgId INTEGER, "
         "cn_senderId INTEGER, "
         "cn_senderNick TEXT, "
         "cn_senderCover TEXT NOT NULL, "
         "cn_content TEXT, "
         "cn_state INTEGER, "
         "cn_createTime REAL, "
         "cn_entityId INTEGER, "
         "cn_entityName TEXT, "
         "cn_entityType INTEGER, "
         "cn_entityCover TEXT, "
         "cn_commentType INTEGER, "
         "cn_entityAuthor TEXT, "
         "cn_entityAnnouncer TEXT, "
         "cn_cCommentType INTEGER, "
         "cn_cCommentId INTEGER, "
         "cn_entitySource INTEGER, "
         "cn_commentId INTEGER, "
         "cn_userId INTEGER, "
         "cn_pContent TEXT, "
         "cn_extInfo TEXT, "
         "cn_isV INTEGER, "
         "cn_isMember INTEGER, "
         "PRIMARY KEY (cn_msgId, cn_userId))";
}

// pd_id is declared INTEGER and is the whole key, so it is SQLite's row id: an insert that leaves
// it out or passes NULL gets a generated number instead of an error. Writers have to set it to
// keep the programme's own id.
ZQSqlText ZQDBSchema::buildCreateProgrammeDetailTableSql() {
  return "create table if not exists ProgrammeDetail ("
         "pd_id INTEGER, "
         "pd_name TEXT, "
         "pd_author TEXT, "
         "pd_announcer TEXT, "
         "pd_sourceType INTEGER, "
         "pd_playCount INTEGER, "
         "pd_cover INTEGER, "
         "pd_description TEXT, "
         "pd_sections TEXT, "
         "pd_length INTEGER, "
         "pd_updateTime REAL, "
         "pd_category TEXT, "
         "pd_commentMean TEXT, "
         "pd_commentCount INTEGER, "
         "pd_announcerId INTEGER NOT NULL DEFAULT (0), "
         "pd_insertDBTime REAL, "
         "pd_insertType INTEGER NOT NULL DEFAULT (0), "
         "pd_userOrder INTEGER NOT NULL DEFAULT (1), "
         "pd_coverUrl TEXT, "
         "pd_reward INTEGER NOT NULL DEFAULT (0), "
         "PRIMARY KEY (pd_id))";
}

// pa_id is the key without the programme, so an audio belongs to one programme at a time, and
// storing it with replace under another moves it. No reference is declared on pa_programmeId, so
// removing a programme leaves its audios for the caller to delete.
ZQSqlText ZQDBSchema::buildCreateProgrammeAudioTableSql() {
  return "create table if not exists ProgrammeAudios ("
         "pa_id INTEGER, "
         "pa_programmeId INTEGER, "
         "pa_name TEXT, "
         "pa_section INTEGER, "
         "pa_length INTEGER, "
         "pa_size INTEGER, "
         "pa_url TEXT, "
         "pa_insertDBTime REAL, "
         "pa_fakeEntityId TEXT DEFAULT '', "
         "pa_cover TEXT, "
         "PRIMARY KEY (pa_id))";
}

// The type is part of the key, so one announcer can be stored under several types, and a change to
// the person must reach each of those rows. a_isFollow defaults to -1, which keeps a row written
// without it distinct from one written with 0 or 1.
ZQSqlText ZQDBSchema::buildCreateAnnouncersTableSql() {
  return "create table if not exists Announcers ("
         "a_name TEXT NOT NULL, "
         "a_id INTEGER, "
         "a_cover TEXT NOT NULL, "
         "a_description TEXT, "
         "a_userId INTEGER, "
         "a_type INT NOT NULL DEFAULT(0), "
         "a_insertDBTime REAL, "
         "a_sign TEXT, "
         "a_recentUpdate TEXT, "
         "a_isFollow INTEGER NOT NULL DEFAULT(-1), "
         "a_flag INTEGER NOT NULL DEFAULT(0), "
         "PRIMARY KEY (a_id, a_type))";
}

// Uses the pattern of Announcers: id plus type, so a programme can appear under type 0 and type 1
// with separate values. p_name and p_cover must be supplied; leaving out p_type files the row
// under type 0, where it may clash with one already there.
ZQSqlText ZQDBSchema::buildCreateProgrammesTableSql() {
  return "create table if not exists programmes_summary ("
         "p_name TEXT NOT NULL, "
         "p_id INTEGER, "
         "p_cover TEXT NOT NULL, "
         "p_author TEXT, "
         "p_updateTime REAL, "
         "p_playCount INTEGER, "
         "p_commentCount INTEGER, "
         "p_sections INTEGER, "
         "p_insertDBTime REAL, "
         "p_sourceType INTEGER, "
         "p_nickName TEXT, "
         "p_flag INTEGER, "
         "p_type INT NOT NULL DEFAULT(0), "
         "PRIMARY KEY (p_id, p_type))";
}

// Identity is the pair of entity and type: id 5 with type 4 and id 5 with type 2 are two entries.
// An insert without a type counts as 4 and clashes with an explicit 4. An "insert or replace" that
// does not name c_id gives the entry a new one, so c_id is not a lasting handle.
ZQSqlText ZQDBSchema::buildCreateUserCollectionTableSql() {
  return "create table if not exists Collection ("
         "c_id INTEGER PRIMARY KEY, "
         "c_entityId INTEGER NOT NULL, "
         "c_entityType INTEGER NOT NULL DEFAULT(4), "
         "c_cover TEXT, "
         "c_title TEXT, "
         "c_hot INTEGER, "
         "c_entityState INTEGER, "
         "c_announcer TEXT, "
         "c_author TEXT, "
         "c_countAudio INTEGER, "
         "c_countComment INTEGER, "
         "c_recordState INTEGER DEFAULT(0), "
         "c_updateState INTEGER DEFAULT(0), "
         "c_source INTEGER DEFAULT(1), "
         "c_updateTime REAL, "
         "c_listenCollect_id INTEGER DEFAULT(0), "
         "c_version TEXT DEFAULT('0'), "
         "c_payType INTEGER DEFAULT(0), "
         "c_strategy INTEGER DEFAULT(0), "
         "UNIQUE (c_entityId, c_entityType))";
}

// One row per entity and type, with the audio outside the constraint: moving from audio 11 to 12
// of the same book has to update or replace the row, and the earlier audio's progress is then
// gone. h_audioId has no default and must be supplied.
ZQSqlText ZQDBSchema::buildCreateUserPlayHistoryTableSql() {
  return "create table if not exists HistoryPlay ("
         "h_id integer primary key, "
         "h_entityId INTEGER NOT NULL, "
         "h_entityType INTEGER NOT NULL DEFAULT(4), "
         "h_cover TEXT, "
         "h_title TEXT, "
         "h_entityState INTEGER, "
         "h_announcer TEXT, "
         "h_author TEXT, "
         "h_countAudio INTEGER, "
         "h_audioId INTEGER NOT NULL, "
         "h_audioIndex INTEGER, "
         "h_playProgress REAL, "
         "h_playEnterType INTEGER, "
         "h_recordState INTEGER DEFAULT(0), "
         "h_updateState INTEGER DEFAULT(0), "
         "h_source INTEGER DEFAULT(1), "
         "h_updateTime REAL, "
         "h_playSeconds REAL DEFAULT(0), "
         "UNIQUE (h_entityId, h_entityType))";
}

// Unique over entity, type and audio, where DownloadTask uses the section id alone; the same audio
// id can therefore exist under two entities, and a lookup needs all three values. SQLite treats
// NULLs as distinct in a unique constraint, so a row with a NULL in one of them is not recognised
// as a duplicate.
ZQSqlText ZQDBSchema::buildCreateUserDownloadTableSql() {
  return "create table if not exists Download ("
         "d_id INTEGER PRIMARY KEY, "
         "d_entityId INTEGER, "
         "d_entityType INTEGER, "
         "d_audioId INTEGER, "
         "d_audioName TEXT NOT NULL DEFAULT '', "
         "d_audioIndex INTEGER NOT NULL DEFAULT 0, "
         "d_downloadState INTEGER NOT NULL DEFAULT 0, "
         "d_sourceUrl TEXT NOT NULL DEFAULT '', "
         "d_downloadProgress REAL NOT NULL DEFAULT 0, "
         "d_cover TEXT, "
         "d_audioSize INTEGER, "
         "d_hasLyric INTEGER DEFAULT (1), "
         "d_pageNum INTEGER DEFAULT (1), "
         "d_updateTime REAL, "
         "d_fakeEntityId TEXT NOT NULL DEFAULT '', "
         "UNIQUE (d_entityId, d_entityType, d_audioId))";
}

// One row per announcer and account. Since fo_isFollow is stored as a value, a row's presence
// alone does not mean the announcer is followed; the column has to be read.
ZQSqlText ZQDBSchema::buildCreateFollowTableSql() {
  return "create table if not exists Follow ("
         "fo_announcerId INTEGER NOT NULL DEFAULT(0), "
         "fo_isFollow INTEGER NOT NULL DEFAULT(0), "
         "fo_userId INTEGER NOT NULL DEFAULT(0), "
         "PRIMARY KEY (fo_announcerId, fo_userId))";
}

// ad_announcerId is the row id, so its DEFAULT(0) does not come into play: an insert without it
// receives a generated number, not 0. The remaining columns are NOT NULL with defaults and can be
// left out, but not passed as NULL.
ZQSqlText ZQDBSchema::buildCreatAnnouncerDetailTableSql() {
  return "create table if not exists AnnouncerDetail ("
         "ad_announcerId INTEGER NOT NULL DEFAULT(0), "
         "ad_nickName TEXT NOT NULL DEFAULT(''), "
         "ad_cover TEXT NOT NULL DEFAULT(''), "
         "ad_desc TEXT NOT NULL DEFAULT(''), "
         "ad_flag INTEGER NOT NULL DEFAULT(0), "
         "ad_sign TEXT NOT NULL DEFAULT(''), "
         "PRIMARY KEY (ad_announcerId))";
}

// Like is also an SQL operator; SQLite still accepts it as a table name without quotes. As in
// Follow, the state is a column, so a row with lk_isLike 0 is a valid "not liked" entry, and
// counting rows is not counting likes.
ZQSqlText ZQDBSchema::buildCreateLikeTableSql() {
  return "create table if not exists Like ("
         "lk_entityId INTEGER NOT NULL DEFAULT(0), "
         "lk_entityType INTEGER NOT NULL DEFAULT(0), "
         "lk_isLike INTEGER NOT NULL DEFAULT(0), "
         "lk_userId INTEGER NOT NULL DEFAULT(0), "
         "PRIMARY KEY (lk_entityId, lk_entityType, lk_userId))";
}

// The file path is the identity, since au_fileId and au_groupId default to 0 and may repeat. If a
// recording's file moves, the key must be updated with it, or a second row for the new path
// appears beside the old one.
ZQSqlText ZQDBSchema::buildCreateRecordingAudiosTableSql() {
  return "create table if not exists Recording_audios ("
         "au_title TEXT NOT NULL DEFAULT(''), "
         "au_desc TEXT NOT NULL DEFAULT(''), "
         "au_createTime REAL, "
         "au_groupId INTEGER NOT NULL DEFAULT(0), "
         "au_userId INTEGER NOT NULL DEFAULT(0), "
         "au_userNick TEXT NOT NULL DEFAULT(''), "
         "au_duration INTEGER NOT NULL DEFAULT(0), "
         "au_fileId INTEGER NOT NULL DEFAULT(0), "
         "au_filePath TEXT NOT NULL DEFAULT(''), "
         "PRIMARY KEY (au_filePath))";
}

// lc_id is the whole key; lc_userId is not part of it, so there is a single row 0 per database
// file, shared by all accounts. Being the row id, lc_id gets a generated number when left out, in
// spite of its default, which is why insertDefaultListenCollection names the 0 explicitly.
ZQSqlText ZQDBSchema::buildCreateListenCollectionTableSql() {
  return "create table if not exists listenCollection ("
         "lc_name TEXT NOT NULL DEFAULT(''), "
         "lc_id INTEGER NOT NULL DEFAULT(0), "
         "lc_collectFolderId INTEGER NOT NULL DEFAULT(0), "
         "lc_cover TEXT NOT NULL DEFAULT(''), "
         "lc_updateTime REAL, "
         "lc_collectFolderTime REAL, "
         "lc_entityUpdateTime REAL, "
         "lc_itemsCount INTEGER NOT NULL DEFAULT(0), "
         "lc_collectedCount INTEGER NOT NULL DEFAULT(0), "
         "lc_type INTEGER NOT NULL DEFAULT(0), "
         "lc_commentCount INTEGER NOT NULL DEFAULT(0), "
         "lc_updateCount INTEGER NOT NULL DEFAULT(0), "
         "lc_state INTEGER NOT NULL DEFAULT(0), "
         "lc_backFolderType INTEGER NOT NULL DEFAULT(0), "
         "lc_userId INTEGER NOT NULL DEFAULT(0), "
         "lc_nickName TEXT NOT NULL DEFAULT(''), "
         "primary key (lc_id))";
}

// Keyed by file path like Recording_audios, so an image can belong to one group: storing the same
// path with replace for another it_groupId moves it there.
ZQSqlText ZQDBSchema::buildCreateImageTopciTableSql() {
  return "create table if not exists Image_topic ("
         "it_desc TEXT NOT NULL DEFAULT(''), "
         "it_createTime REAL, "
         "it_groupId INTEGER NOT NULL DEFAULT(0), "
         "it_userId INTEGER NOT NULL DEFAULT(0), "
         "it_userNick TEXT NOT NULL DEFAULT(''), "
         "it_filePath TEXT NOT NULL DEFAULT(''), "
         "PRIMARY KEY (it_filePath))";
}

// Has no columns beyond the key: the presence of the pair is the whole record, and removing a
// download means deleting the row.
ZQSqlText ZQDBSchema::buildCreateReadBookDownloadTableSql() {
  return "create table if not exists ReadBookDownload ("
         "d_bookId INTEGER NOT NULL DEFAULT(0), "
         "d_chapterId INTEGER NOT NULL DEFAULT(0), "
         "PRIMARY KEY (d_bookId, d_chapterId))";
}

// Each column is NOT NULL with a default, so a row can be started with b_bookId alone and readers
// need no NULL checks; in return a plain insert that binds a NULL text fails. textOrEmpty suits
// these columns, textOrNull does not.
ZQSqlText ZQDBSchema::buildCreateReadBookDetail() {
  return "create table if not exists ReadBookDetail ("
         "b_bookId INTEGER NOT NULL DEFAULT(0), "
         "b_update INTEGER NOT NULL DEFAULT(0), "
         "b_totalPrice INTEGER NOT NULL DEFAULT(0), "
         "b_wordPrice INTEGER NOT NULL DEFAULT(0), "
         "b_wordCount INTEGER NOT NULL DEFAULT(0), "
         "b_chapterCount INTEGER NOT NULL DEFAULT(0), "
         "b_readerCount INTEGER NOT NULL DEFAULT(0), "
         "b_commentCount INTEGER NOT NULL DEFAULT(0), "
         "b_payType INTEGER NOT NULL DEFAULT(0), "
         "b_buyState INTEGER NOT NULL DEFAULT(0), "
         "b_descend INTEGER NOT NULL DEFAULT(0), "
         "b_name TEXT NOT NULL DEFAULT(''), "
         "b_author TEXT NOT NULL DEFAULT(''), "
         "b_type TEXT NOT NULL DEFAULT(''), "
         "b_cover TEXT NOT NULL DEFAULT(''), "
         "b_orgName TEXT NOT NULL DEFAULT(''), "
         "b_orgURL TEXT NOT NULL DEFAULT(''), "
         "b_desc TEXT NOT NULL DEFAULT(''), "
         "b_freeSections TEXT NOT NULL DEFAULT(''), "
         "b_insertDBTime REAL NOT NULL DEFAULT(0), "
         "b_freeEndTime REAL NOT NULL DEFAULT(0), "
         "b_refId INTEGER NOT NULL DEFAULT(0), "
         "PRIMARY KEY (b_bookId))";
}

// Chapter ids must be unique over all books. The second rule, one chapter per cl_bookId and
// cl_modelSection, lives in buildReadChapterListIndex, not here, and it does not cover cl_section.
// A writer should set both indexed columns: two chapters of the same book that leave
// cl_modelSection at its default of 0 collide.
ZQSqlText ZQDBSchema::buildCreateReadChapterList() {
  return "create table if not exists ReadChapterList ("
         "cl_chapterId INTEGER NOT NULL DEFAULT(0), "
         "cl_modelSection INTEGER NOT NULL DEFAULT(0), "
         "cl_section INTEGER NOT NULL DEFAULT(0), "
         "cl_bookId INTEGER NOT NULL DEFAULT(0), "
         "cl_price INTEGER NOT NULL DEFAULT(0), "
         "cl_wordCount INTEGER NOT NULL DEFAULT(0), "
         "cl_readStatus INTEGER NOT NULL DEFAULT(0), "
         "cl_payType INTEGER NOT NULL DEFAULT(0), "
         "cl_buyState INTEGER NOT NULL DEFAULT(0), "
         "cl_title TEXT NOT NULL DEFAULT(''), "
         "cl_contentURL TEXT NOT NULL DEFAULT(''), "
         "cl_updateTime REAL NOT NULL DEFAULT(0), "
         "cl_insertDBTime REAL NOT NULL DEFAULT(0), "
         "cl_getPathTime REAL NOT NULL DEFAULT(0), "
         "cl_attachContent TEXT NOT NULL DEFAULT(''), "
         "PRIMARY KEY (cl_chapterId))";
}

// One price row per book. The columns share the BL_ prefix with T_BOOK_LIST, and BL_book_id,
// BL_section_count and BL_pay_type exist in both, so a query joining the two must qualify them
// with the table name or SQLite rejects them as ambiguous.
ZQSqlText ZQDBSchema::buildCreateBookPriceTableSql() {
  return "create table if not exists T_BOOK_PRICE_LIST ("
         "id integer primary key, "
         "BL_book_id integer unique, "
         "BL_section_count integer, "
         "BL_pay_type integer, "
         "BL_section_price integer, "
         "BL_free_sections text, "
         "BL_buy_sections text, "
         "BL_discount_info text, "
         "BL_add_time real)";
}

// Keyed by book with no user column, unlike Follow and Like, so the setting applies to the
// database file as a whole and not to one account.
ZQSqlText ZQDBSchema::buildCreateReadAutoBuySql() {
  return "create table if not exists ReadAutoBuy ("
         "a_bookId INTERGE NOT NULL DEFAULT(0), "
         "a_autoBuy INTERGE NOT NULL DEFAULT(0), "
         "PRIMARY KEY (a_bookId))";
}

}  // namespace zq
