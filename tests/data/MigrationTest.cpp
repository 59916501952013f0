// Files of every older schema version, built here from the current layout less what later
// versions added, with a few rows, brought to the current version by the start-up.
#include "RawDb.h"

#include "data/ZQDBOperation.h"
#include "data/ZQDBSchema.h"
#include "data/ZQDatabase.h"
#include "platform/foundation/Paths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace zq {
namespace {

using test::RawDb;

// Columns that each version added to tables that existed before it.
struct Added {
  // Lowest schema version whose files have the column. buildFixture() removes the column when the
  // requested version is smaller, so an entry with 5 is dropped from a version 4 file and kept in
  // a version 5 file.
  int version;
  // Spelled exactly as the schema spells it: buildFixture() looks the name up in tableNames() with
  // a case-sensitive contains(), and a name it doesn't find is skipped without a failure.
  const char* table;
  const char* column;
};
// Fixtures start from the current layout, so a column that a new version adds to an older table
// has to be listed here. Otherwise files of earlier versions would be built with the column
// already in place and its step would not be tested on them. Only columns that SQLite can drop
// fit: one that belongs to a primary key can't be removed this way, which is why the message
// tables are rebuilt by a script instead.
const Added kAddedColumns[] = {
    {2, "PlayHistory", "AddedTime"}, {2, "MarkedList", "AddedTime"}, {2, "DownloadTask", "FileSize"},
    {3, "T_book_sections", "BS_lyric"}, {3, "T_BOOK_LIST", "BL_section_update_time"},
    {3, "T_BOOK_CATEGORY", "BC_update_time_hotest"}, {3, "T_BOOK_CATEGORY", "BC_update_time_recommend"},
    {3, "T_BOOK_CATEGORY", "BC_update_time_newest"}, {4, "DownloadTask", "HasLyric"},
    {5, "T_book_sections", "PageNum"}, {5, "T_book_sections", "AddedTime"}, {5, "PlayHistory", "PageNum"},
    {5, "DownloadTask", "PageNum"}, {5, "LastPlayInfo", "PageNum"},
    {6, "T_BOOK_LIST", "BL_sort"}, {6, "T_BOOK_CATEGORY", "BC_cover"}, {6, "DownloadTask", "Cover"},
    {6, "PlayHistory", "Cover"}, {6, "PlayHistory", "RecordStatus"}, {6, "PlayHistory", "UpdateState"},
    {6, "PlayHistory", "PlayEnterType"}, {6, "LastPlayInfo", "Cover"}, {6, "LastPlayInfo", "RecordStatus"},
    {6, "LastPlayInfo", "UpdateState"}, {6, "LastPlayInfo", "PlayEnterType"}, {6, "MarkedList", "Cover"},
    {6, "MarkedList", "RecordStatus"}, {6, "MarkedList", "UpdateState"},
    {7, "CustomBookSort", "cb_state"}, {7, "User", "u_receiveLetter"},
    {9, "T_book_sections", "BS_fakeEntityId"}, {9, "T_BOOK_LIST", "BL_announcerId"},
    {10, "Collection", "c_source"}, {10, "HistoryPlay", "h_source"}, {10, "CommentNotice", "cn_cCommentType"},
    {10, "CommentNotice", "cn_cCommentId"}, {10, "CommentNotice", "cn_entitySource"},
    {12, "User", "u_follows"}, {12, "User", "u_fans"},
    {13, "Collection", "c_listenCollect_id"}, {13, "Collection", "c_version"},
    {14, "User", "u_collectionCount"}, {14, "User", "u_albumCount"}, {14, "User", "u_bookCount"},
    {15, "CommentNotice", "cn_pContent"}, {15, "CommentNotice", "cn_extInfo"}, {15, "HistoryPlay", "h_playSeconds"},
    {17, "ProgrammeDetail", "pd_coverUrl"}, {17, "ProgrammeAudios", "pa_cover"},
    {18, "T_BOOK_LIST", "BL_undownload"}, {18, "CommentNotice", "cn_isV"}, {18, "CommentNotice", "cn_isMember"},
    {20, "User", "u_bbCount"}, {20, "T_BOOK_LIST", "BL_pay_type"}, {20, "T_book_sections", "BS_section_hasBuy"},
    {21, "listenCollection", "lc_nickName"}, {22, "T_BOOK_LIST", "BL_reward"}, {22, "ProgrammeDetail", "pd_reward"},
    {24, "User", "u_email"}, {25, "T_BOOK_LIST", "BL_refId"}, {25, "ReadBookDetail", "b_freeEndTime"},
    {25, "ReadBookDetail", "b_refId"}, {25, "Collection", "c_payType"},
    {26, "T_BOOK_LIST", "BL_strategy"}, {26, "T_book_sections", "BS_strategy"}, {26, "Collection", "c_strategy"},
    {26, "User", "u_newPoint"}, {26, "User", "u_tickets"},
};

// Tables and the version that introduced them.
struct Introduced {
  // Lowest version that has the table. For a smaller fixture version the whole table goes, and
  // with it the need to drop its columns one by one.
  int version;
  const char* table;
};
// A table that a new version introduces belongs here for the same reason as a column in
// kAddedColumns: without an entry, older fixtures would already hold it.
const Introduced kIntroducedTables[] = {
    {3, "BookSortListRecommend"}, {3, "BookSortListNewest"}, {3, "BookSortListHotest"}, {3, "LastPlayInfo"},
    {6, "User"}, {6, "CustomCategory"}, {6, "CustomBookSort"},
    {7, "ChatSessionList"}, {7, "ChatSessionDetail"}, {7, "SystemNotice"}, {7, "CommentNotice"},
    {9, "ProgrammeDetail"}, {9, "ProgrammeAudios"}, {9, "Announcers"}, {9, "programmes_summary"},
    {9, "Collection"}, {9, "HistoryPlay"}, {9, "Download"}, {9, "Follow"}, {9, "AnnouncerDetail"}, {9, "Like"},
    {11, "Recording_audios"}, {13, "listenCollection"}, {13, "Image_topic"},
    {19, "ReadBookDownload"}, {19, "ReadBookDetail"}, {19, "ReadChapterList"},
    {20, "T_BOOK_PRICE_LIST"}, {24, "ReadAutoBuy"},
};

// The message tables as versions 7 to 26 keyed them: without their owner.
const char* const kMessageTablesBefore27 =
    "drop table ChatSessionList; drop table ChatSessionDetail; drop table SystemNotice; drop table CommentNotice;"
    "create table ChatSessionList (csl_msgId INTEGER, csl_otherUserId INTEGER, csl_otherUserNick TEXT, "
    "csl_otherUserCover TEXT NOT NULL, csl_content TEXT, csl_unreadCount INTEGER, csl_createTime REAL, "
    "csl_activeUserId INTEGER NOT NULL, PRIMARY KEY (csl_otherUserId));"
    "create table ChatSessionDetail (csd_msgId INTEGER, csd_otherUserId INTEGER, csd_otherUserNick TEXT, "
    "csd_otherUserCover TEXT NOT NULL, csd_senderId INTEGER, csd_content TEXT, csd_state INTEGER, "
    "csd_createTime REAL, csd_sendOk INTEGER, csd_fake INTEGER DEFAULT(0), csd_sendId INTEGER, "
    "csd_activeUserId INTEGER NOT NULL, PRIMARY KEY (csd_msgId, csd_otherUserId) ON CONFLICT REPLACE);"
    "create table SystemNotice (sn_msgId INTEGER, sn_senderId INTEGER, sn_senderNick TEXT, "
    "sn_senderCover TEXT NOT NULL, sn_content TEXT, sn_state INTEGER, sn_createTime REAL, sn_userId INTEGER, "
    "PRIMARY KEY (sn_msgId));"
    "create table CommentNotice (cn_msgId INTEGER, cn_senderId INTEGER, cn_senderNick TEXT, "
    "cn_senderCover TEXT NOT NULL, cn_content TEXT, cn_state INTEGER, cn_createTime REAL, cn_entityId INTEGER, "
    "cn_entityName TEXT, cn_entityType INTEGER, cn_entityCover TEXT, cn_commentType INTEGER, "
    "cn_entityAuthor TEXT, cn_entityAnnouncer TEXT, cn_cCommentType INTEGER, cn_cCommentId INTEGER, "
    "cn_entitySource INTEGER, cn_commentId INTEGER, cn_userId INTEGER, cn_pContent TEXT, cn_extInfo TEXT, "
    "cn_isV INTEGER, cn_isMember INTEGER, PRIMARY KEY (cn_msgId))";

// Message rows of two accounts (1001 and 2002) that the owner-less keys allowed: chats with
// different users, and letters and notices with different ids, an unsent letter each.
const char* const kMessageRows =
    "insert into ChatSessionList (csl_msgId, csl_otherUserId, csl_otherUserCover, csl_content, csl_unreadCount, "
    "csl_activeUserId) values (96, 42, '', 'it''s me', 2, 1001), (95, 43, '', NULL, 0, 2002);"
    "insert into ChatSessionDetail (csd_msgId, csd_otherUserId, csd_otherUserCover, csd_content, csd_fake, "
    "csd_sendId, csd_activeUserId) values (-1, 42, '', 'unsent', 1, 1, 1001), (300, 42, '', 'real', 0, 0, 1001), "
    "(-1, 43, '', 'theirs', 1, 1, 2002);"
    "insert into SystemNotice (sn_msgId, sn_senderCover, sn_content, sn_state, sn_userId) "
    "values (5, '', 'five', 0, 1001), (6, '', 'six', 1, 2002);"
    "insert into CommentNotice (cn_msgId, cn_senderCover, cn_content, cn_state, cn_userId) "
    "values (10, '', 'ten', 0, 1001), (11, '', 'eleven', 0, 2002)";

// Each message table's rows, as the fixture wrote them.
const std::pair<const char*, std::vector<QVariantList>> kMessageRowsRead[] = {
    {"select csl_msgId, csl_otherUserId, csl_content, csl_unreadCount, csl_activeUserId from ChatSessionList "
     "order by csl_msgId",
     {{qint64(95), qint64(43), QVariant(), qint64(0), qint64(2002)},
      {qint64(96), qint64(42), QStringLiteral("it's me"), qint64(2), qint64(1001)}}},
    {"select csd_msgId, csd_otherUserId, csd_content, csd_fake, csd_sendId, csd_activeUserId from ChatSessionDetail "
     "order by csd_activeUserId, csd_msgId",
     {{qint64(-1), qint64(42), QStringLiteral("unsent"), qint64(1), qint64(1), qint64(1001)},
      {qint64(300), qint64(42), QStringLiteral("real"), qint64(0), qint64(0), qint64(1001)},
      {qint64(-1), qint64(43), QStringLiteral("theirs"), qint64(1), qint64(1), qint64(2002)}}},
    {"select sn_msgId, sn_content, sn_state, sn_userId from SystemNotice order by sn_msgId",
     {{qint64(5), QStringLiteral("five"), qint64(0), qint64(1001)},
      {qint64(6), QStringLiteral("six"), qint64(1), qint64(2002)}}},
    {"select cn_msgId, cn_content, cn_state, cn_userId from CommentNotice order by cn_msgId",
     {{qint64(10), QStringLiteral("ten"), qint64(0), qint64(1001)},
      {qint64(11), QStringLiteral("eleven"), qint64(0), qint64(2002)}}},
};

// The form in which titles and descriptions are expected after the encoding step: base64 of the
// UTF-8 bytes. "书名" is E4 B9 A6 E5 90 8D and gives "5Lmm5ZCN". Since '#' is not a base64
// character, it can separate an encoded name from an encoded description.
QString b64(const QString& text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

const QString kBook = QStringLiteral("书名");
const QString kDescription = QStringLiteral("简介");

// A file laid out as `version` left it, with one book, three sections and the book's
// collection, history and download rows in the tables of that version. Version 1 has no
// version row.
void buildFixture(const QString& path, int version) {
  {
    // The layout comes from the production schema code, so the fixtures follow it as it changes.
    // The block closes this connection before RawDb starts to alter the same file.
    ZQDatabase db(path);
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(db.transaction([](ZQDatabase& conn) { return ZQDBSchema::createTable(conn); }));
  }
  RawDb raw(path);
  // The edits below form one transaction. If an ASSERT returns early, the commit at the end isn't
  // reached and the half-aged file is not kept.
  ASSERT_TRUE(raw.exec(QStringLiteral("begin")));
  // Tables go first, because the later steps depend on which ones are left. For version 5 this
  // drops User, Collection and the message tables, among others, but keeps LastPlayInfo, which
  // came with version 3.
  for (const Introduced& t : kIntroducedTables) {
    if (t.version > version) {
      ASSERT_TRUE(raw.exec(QStringLiteral("drop table \"%1\"").arg(t.table))) << t.table;
    }
  }
  // The current layout still creates these three tables, but step 9 moves their rows elsewhere and
  // drops them, so a file at version 9 or later has none of them.
  if (version >= 9) {
    ASSERT_TRUE(raw.exec(QStringLiteral("drop table DownloadTask; drop table MarkedList; drop table PlayHistory")));
  }
  // Runs after the table loop and before the column loop. The script begins with plain drops, so
  // the four tables must still exist, which holds from version 7 on. It recreates CommentNotice
  // with its later columns too, and the column loop then takes away those that the version lacks:
  // a version 9 file loses cn_cCommentType, a version 10 file keeps it.
  if (version >= 7 && version < 27) {
    ASSERT_TRUE(raw.exec(QString::fromLatin1(kMessageTablesBefore27))) << raw.error().toStdString();
  }
  // Indexes go before columns because SQLite refuses to drop a column that an index uses. The
  // second drop needs "if exists": below version 9 the Download table has already been dropped,
  // and its indexes went with it.
  if (version < 28) {
    ASSERT_TRUE(raw.exec(QStringLiteral("drop index index_bookSections_page; drop index if exists index_download_fakeEntityId")));
  }
  for (const Added& a : kAddedColumns) {
    // The table names are read again here, so tables dropped above are skipped. For version 5,
    // User.u_receiveLetter is passed over because User is gone, MarkedList.Cover is dropped, and
    // PlayHistory.PageNum stays because version 5 already had it.
    if (a.version <= version || !raw.tableNames().contains(QLatin1String(a.table))) continue;
    ASSERT_TRUE(raw.exec(QStringLiteral("alter table \"%1\" drop column %2").arg(a.table, a.column)))
        << a.table << '.' << a.column << ' ' << raw.error().toStdString();
  }
  // The rows name only columns that exist from version 7 on, so the same script fits the old and
  // the current message tables.
  if (version >= 7) {
    ASSERT_TRUE(raw.exec(QString::fromLatin1(kMessageRows))) << raw.error().toStdString();
  }
  // createTable() may have left a version row, so the table is emptied first. Version 1 then stays
  // without one, and other versions get exactly one row.
  ASSERT_TRUE(raw.exec(QStringLiteral("delete from db_Version")));
  if (version > 1) {
    ASSERT_TRUE(raw.exec(QStringLiteral("insert into db_Version values (%1)").arg(version)));
  }

  // Uses rows() rather than exec() because it binds values. A failing ASSERT leaves only this
  // lambda, not buildFixture(), but it is still recorded as fatal, so the ASSERT_NO_FATAL_FAILURE
  // around the call in each test stops that test.
  auto exec = [&](const QString& sql, const QVariantList& values = {}) {
    raw.rows(sql, values);
    ASSERT_TRUE(raw.error().isEmpty()) << sql.toStdString() << ": " << raw.error().toStdString();
  };
  exec(QStringLiteral("insert into T_BOOK_LIST (BL_book_id, BL_name, BL_description, BL_update_time) values (1, ?, ?, 123.0)"),
       {kBook, kDescription});
  // Pages hold 50 sections and the index counts from 1, so the page is (index + 49) / 50 in whole
  // numbers: 50 gives 99 / 50 = 1, 51 gives 100 / 50 = 2, and 0 gives 49 / 50 = 0. The three
  // indexes sit on these borders. Before version 5 there is no PageNum column, and the migration
  // has to arrive at the same numbers itself.
  for (const auto& [id, index] : {std::pair{1234, 50}, {1235, 51}, {1236, 0}}) {
    if (version >= 5) {
      exec(QStringLiteral("insert into T_book_sections (BS_section_id, BS_book_id, BS_section_index, BS_file_size, PageNum) "
                          "values (?, 1, ?, 5000, ?)"), {id, index, (index + 49) / 50});
    } else {
      exec(QStringLiteral("insert into T_book_sections (BS_section_id, BS_book_id, BS_section_index, BS_file_size) "
                          "values (?, 1, ?, 5000)"), {id, index});
    }
  }
  // The old tables get the same ids (3, 4, 5) and values as the new tables in the other branch, so
  // one set of expectations serves files from before and after step 9.
  if (version < 9) {
    exec(QStringLiteral("insert into MarkedList (id, BookId, BookName) values (3, 1, ?)"), {kBook});
    exec(QStringLiteral("insert into PlayHistory (ID, SectionId, SectionIndex, Progress, BookId, BookName) "
                        "values (4, 1234, 50, 12.5, 1, ?)"), {kBook});
    exec(QStringLiteral("insert into DownloadTask (id, BookId, SectionId, SectionName, SectionIndex, DownloadStatus, "
                        "SectionURL, DownloadProgress) values (5, 1, 1234, ?, 50, 4, 'http://a/1234.mp3', 1.0)"),
         {QStringLiteral("第50章")});
    // A version 1 file has no size on the download row, yet the test expects 5000 in d_audioSize.
    // The only 5000 in such a file is the section's BS_file_size.
    if (version >= 2) exec(QStringLiteral("update DownloadTask set FileSize = 5000"));
    if (version >= 5) exec(QStringLiteral("update DownloadTask set PageNum = 1"));
  } else {
    // Titles are written as plain text for versions 16 and later as well. A migration that encoded
    // them again would therefore show up in the test.
    exec(QStringLiteral("insert into Collection (c_id, c_entityId, c_entityType, c_title) values (3, 1, 4, ?)"), {kBook});
    exec(QStringLiteral("insert into HistoryPlay (h_id, h_entityId, h_entityType, h_audioId, h_audioIndex, h_playProgress, h_title) "
                        "values (4, 1, 4, 1234, 50, 12.5, ?)"), {kBook});
    exec(QStringLiteral("insert into Download (d_id, d_entityId, d_entityType, d_audioId, d_audioName, d_audioIndex, "
                        "d_downloadState, d_sourceUrl, d_downloadProgress, d_audioSize, d_pageNum, d_fakeEntityId) "
                        "values (5, 1, 4, 1234, ?, 50, 4, 'http://a/1234.mp3', 1.0, 5000, 1, '1234_4')"),
         {QStringLiteral("第50章")});
  }
  ASSERT_TRUE(raw.exec(QStringLiteral("commit")));
}

// SQLite's affinity of a declared type: a column a step added as INT where new files
// declare INTEGER stores the same values.
QString affinity(const QString& declared) {
  // The order of the checks is SQLite's own and matters where a type matches more than one:
  // "FLOATING POINT" contains "INT" and so has INTEGER affinity, not REAL. Upper-casing is needed
  // because SQLite ignores case here. A type that matches nothing, such as DECIMAL, is NUMERIC.
  const QString t = declared.toUpper();
  if (t.contains(QLatin1String("INT"))) return QStringLiteral("INTEGER");
  if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
    return QStringLiteral("TEXT");
  if (t.isEmpty() || t.contains(QLatin1String("BLOB"))) return QStringLiteral("BLOB");
  if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
    return QStringLiteral("REAL");
  return QStringLiteral("NUMERIC");
}

// Table names and each table's columns (name, type affinity and place in the primary key),
// in any order; and under "index <name>" each index with its table and columns.
std::map<QString, QStringList> layout(const QString& path) {
  std::map<QString, QStringList> out;
  RawDb raw(path);
  for (const auto& [name, table] : raw.schema()) {
    QStringList columns;
    // Names are lower-cased because SQLite compares column names without case. The key number is
    // the column's place within the key, so a composite key with its columns in another order
    // counts as a different layout.
    for (const auto& c : table.columns)
      columns << c.name.toLower() + ' ' + affinity(c.type) + (c.pk ? QStringLiteral(" pk%1").arg(c.pk) : QString());
    // ALTER TABLE appends a column at the end, while a new file may declare it further up. Sorting
    // removes that difference.
    columns.sort();
    out[name] = columns;
  }
  // Indexes that SQLite makes itself for PRIMARY KEY and UNIQUE have no sql text and are left out.
  // The key columns are already compared through the pk numbers above.
  for (const auto& index : raw.rows(QStringLiteral("select name, tbl_name from sqlite_master where type = 'index' "
                                                   "and sql is not null"))) {
    QStringList columns{index[1].toString()};
    // Index columns stay in seqno order and are not sorted, because their order decides which
    // queries the index can serve.
    for (const auto& c : raw.rows(QStringLiteral("select name from pragma_index_info(?) order by seqno"), {index[0]}))
      columns << c[0].toString();
    out[QStringLiteral("index ") + index[0].toString()] = columns;
  }
  return out;
}

// Gives the reference that migrated files are compared with, built by the same start-up call on an
// empty path. It has its own directory so that it can't touch the fixture. The check is an EXPECT
// because ASSERT can't be used in a function that returns a value.
std::map<QString, QStringList> freshLayout() {
  const QString path = test::testRoot() + QStringLiteral("/fresh/quarlo");
  QDir().mkpath(test::testRoot() + QStringLiteral("/fresh"));
  ZQDBOperation fresh(path);
  EXPECT_TRUE(fresh.createOrUpdateDatabase());
  return layout(path);
}

// Must be the path that a ZQDBOperation constructed without arguments opens. The tests build the
// fixture here and then rely on that default to migrate it.
QString fixturePath() { return Paths::documents() + QStringLiteral("/quarlo"); }

// With no version row, max() yields NULL and toInt() makes it 0.
int storedVersion(RawDb& raw) { return raw.value(QStringLiteral("select max(Version) from db_Version")).toInt(); }

class DatabaseMigration : public testing::TestWithParam<int> {};

TEST_P(DatabaseMigration, OlderFileReachesTheCurrentVersionWithItsRows) {
  const int version = GetParam();
  // An ASSERT inside buildFixture() returns only from that function. This wrapper ends the test as
  // well, so the migration doesn't run on an unfinished file.
  ASSERT_NO_FATAL_FAILURE(buildFixture(fixturePath(), version));
  // Migrated files no longer hold the older tables that step 9 moved and dropped.
  auto expected = freshLayout();
  for (const char* dropped : {"DownloadTask", "MarkedList", "PlayHistory"}) expected.erase(QLatin1String(dropped));
  ZQDBOperation db;
  ASSERT_TRUE(db.createOrUpdateDatabase());

  const auto actual = layout(fixturePath());
  for (const auto& [name, columns] : expected) {
    ASSERT_TRUE(actual.count(name)) << "missing table " << name.toStdString();
    EXPECT_EQ(actual.at(name).join(", ").toStdString(), columns.join(", ").toStdString()) << name.toStdString();
  }
  // The loop has found each expected name, so equal sizes mean that the migrated file has no extra
  // table or index.
  EXPECT_EQ(actual.size(), expected.size());

  RawDb raw(fixturePath());
  // The whole table is compared, not just its maximum: a step has to replace the version row
  // rather than add another.
  EXPECT_EQ(raw.rows(QStringLiteral("select Version from db_Version")),
            (std::vector<QVariantList>{{qint64(ZQDBSchema::kVersion)}}));
  // Step 16 encodes the texts it finds. Files from before it end with encoded titles and
  // descriptions; files at 16 or later must keep the plain text the fixture wrote.
  const bool encoded = version < 16;
  EXPECT_EQ(raw.rows(QStringLiteral("select c_id, c_entityId, c_entityType, c_title, c_listenCollect_id from Collection")),
            (std::vector<QVariantList>{{qint64(3), qint64(1), qint64(4),
                                        encoded ? QString(b64(kBook) + '#' + b64(kDescription)) : kBook, qint64(0)}}));
  EXPECT_EQ(raw.value(QStringLiteral("select BL_description from T_BOOK_LIST")).toString(),
            encoded ? b64(kDescription) : kDescription);
  EXPECT_EQ(raw.rows(QStringLiteral("select h_id, h_entityId, h_entityType, h_audioId, h_audioIndex, h_playProgress from HistoryPlay")),
            (std::vector<QVariantList>{{qint64(4), qint64(1), qint64(4), qint64(1234), qint64(50), 12.5}}));
  EXPECT_EQ(raw.rows(QStringLiteral("select d_id, d_entityType, d_audioId, d_fakeEntityId, d_audioSize, d_pageNum, "
                                    "d_downloadState, d_sourceUrl from Download")),
            (std::vector<QVariantList>{{qint64(5), qint64(4), qint64(1234), QStringLiteral("1234_4"), qint64(5000),
                                        qint64(1), qint64(4), QStringLiteral("http://a/1234.mp3")}}));
  EXPECT_EQ(raw.rows(QStringLiteral("select BS_section_id, PageNum from T_book_sections order by BS_section_id")),
            (std::vector<QVariantList>{{qint64(1234), qint64(1)}, {qint64(1235), qint64(2)}, {qint64(1236), qint64(0)}}));
  // Older caches are fetched again; newer ones keep their time.
  EXPECT_EQ(raw.value(QStringLiteral("select BL_update_time from T_BOOK_LIST")), version < 9 ? QVariant() : QVariant(123.0));
  // LastPlayInfo came with version 3, so for versions 1 and 2 the migration has to fill it. The
  // expected section and book are those of the fixture's history row, whose index 50 is on page 1.
  // Later fixtures have the table but put no row in it.
  if (version < 3) {
    EXPECT_EQ(raw.rows(QStringLiteral("select SectionId, BookId, PageNum from LastPlayInfo")),
              (std::vector<QVariantList>{{qint64(1234), qint64(1), qint64(1)}}));
  }
  // The default collection and the root category must exist exactly once, whether the fixture
  // already held them or a step had to add them.
  EXPECT_EQ(raw.value(QStringLiteral("select count(*) from listenCollection where lc_id = 0")).toInt(), 1);
  EXPECT_EQ(raw.rows(QStringLiteral("select BC_category_id, BC_parent_id from T_BOOK_CATEGORY")),
            (std::vector<QVariantList>{{qint64(0), qint64(-1)}}));
  // Every message row of both accounts is kept under the keys that hold their owner.
  if (version >= 7) {
    for (const auto& [query, rows] : kMessageRowsRead) EXPECT_EQ(raw.rows(QString::fromLatin1(query)), rows) << query;
  }
  EXPECT_EQ(raw.value(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));

  // The next start finds the current version and changes nothing.
  const auto collection = raw.rows(QStringLiteral("select * from Collection"));
  ZQDBOperation again;
  EXPECT_TRUE(again.createOrUpdateDatabase());
  EXPECT_EQ(raw.rows(QStringLiteral("select * from Collection")), collection);
}

// A new schema version needs its number here and its changes in kAddedColumns, kIntroducedTables
// or the branches of buildFixture(). Versions 8 and 23 have no case, and neither list has an entry
// for them.
INSTANTIATE_TEST_SUITE_P(EveryVersion, DatabaseMigration,
                         testing::Values(1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                         24, 25, 26, 27, 28));

TEST(DatabaseMigrationFailure, FailedStepStaysAtLastGoodVersionAndResumesNextStart) {
  ASSERT_NO_FATAL_FAILURE(buildFixture(fixturePath(), 5));
  {
    // A history row without a book cannot become a HistoryPlay row (its entity is required).
    RawDb raw(fixturePath());
    ASSERT_TRUE(raw.exec(QStringLiteral("insert into PlayHistory (ID, SectionId, SectionIndex, BookId) values (9, 77, 1, NULL)")));
  }
  {
    ZQDBOperation db;
    EXPECT_FALSE(db.createOrUpdateDatabase());
  }
  {
    RawDb raw(fixturePath());
    // The stored number is that of the last step that succeeded. Step 9 fails on the row without a
    // book, so the number stays at 7 although step 6 and step 7 ran in the same start.
    EXPECT_EQ(storedVersion(raw), 7);  // steps 6 and 7 are kept
    EXPECT_TRUE(raw.tableNames().contains(QStringLiteral("ChatSessionList")));
    const QStringList tables = raw.tableNames();
    for (const char* kept : {"MarkedList", "PlayHistory", "DownloadTask"}) EXPECT_TRUE(tables.contains(QLatin1String(kept))) << kept;
    // Step 9 creates these tables. They must be gone after its failure, or the retry would meet
    // its own leftovers.
    for (const char* absent : {"Collection", "HistoryPlay", "Download"}) EXPECT_FALSE(tables.contains(QLatin1String(absent))) << absent;
    EXPECT_EQ(raw.value(QStringLiteral("select count(*) from PlayHistory")).toInt(), 2);
    // Starting again retries step 9 and fails the same way, losing nothing.
  }
  {
    ZQDBOperation db;
    EXPECT_FALSE(db.createOrUpdateDatabase());
    RawDb raw(fixturePath());
    EXPECT_EQ(storedVersion(raw), 7);
    // Once the row has a book, the same file can pass step 9. Both history rows, 4 and 9, then
    // arrive in HistoryPlay.
    ASSERT_TRUE(raw.exec(QStringLiteral("update PlayHistory set BookId = 2 where ID = 9")));
  }
  ZQDBOperation db;
  EXPECT_TRUE(db.createOrUpdateDatabase());
  RawDb raw(fixturePath());
  EXPECT_EQ(storedVersion(raw), ZQDBSchema::kVersion);
  EXPECT_EQ(raw.value(QStringLiteral("select count(*) from HistoryPlay")).toInt(), 2);
  EXPECT_FALSE(raw.tableNames().contains(QStringLiteral("PlayHistory")));
  // The title is encoded once, although two starts failed before this one.
  EXPECT_EQ(raw.value(QStringLiteral("select c_title from Collection")).toString(), b64(kBook) + '#' + b64(kDescription));
}

TEST(DatabaseMigrationSteps, TitleEncodingSkipsDeletedAndUpdatedRows) {
  ASSERT_NO_FATAL_FAILURE(buildFixture(fixturePath(), 15));
  {
    RawDb raw(fixturePath());
    // Each row takes a different path through the encoding step: 10 is a book whose title gets no
    // description part, 11 has entity type 2 and finds its description in ProgrammeDetail, 12 is
    // marked by its record state and 13 by its update state.
    ASSERT_TRUE(raw.exec(QStringLiteral(
        "insert into T_BOOK_LIST (BL_book_id, BL_name, BL_description) values (2, 'no desc', '');"
        "insert into ProgrammeDetail (pd_id, pd_name, pd_description) values (8, 'prog', 'about');"
        "insert into Collection (c_id, c_entityId, c_entityType, c_title) values (10, 2, 4, 'empty');"
        "insert into Collection (c_id, c_entityId, c_entityType, c_title) values (11, 8, 2, 'prog');"
        "insert into Collection (c_id, c_entityId, c_entityType, c_title, c_recordState) values (12, 20, 4, 'deleted', -1);"
        "insert into Collection (c_id, c_entityId, c_entityType, c_title, c_updateState) values (13, 21, 4, 'updated', 2);")));
  }
  ZQDBOperation db;
  ASSERT_TRUE(db.createOrUpdateDatabase());
  RawDb raw(fixturePath());
  // Row 11 becomes "cHJvZw==#YWJvdXQ=", from "prog" and "about". Row 10 has no '#' part, and rows
  // 12 and 13 keep their text. The condition leaves out the fixture's own row 3.
  EXPECT_EQ(raw.rows(QStringLiteral("select c_id, c_title from Collection where c_id >= 10 order by c_id")),
            (std::vector<QVariantList>{QVariantList{qint64(10), b64(QStringLiteral("empty"))},
                                       QVariantList{qint64(11), QString(b64(QStringLiteral("prog")) + '#' + b64(QStringLiteral("about")))},
                                       QVariantList{qint64(12), QStringLiteral("deleted")},
                                       QVariantList{qint64(13), QStringLiteral("updated")}}));
  EXPECT_EQ(raw.value(QStringLiteral("select pd_description from ProgrammeDetail")).toString(), b64(QStringLiteral("about")));
  EXPECT_EQ(raw.value(QStringLiteral("select BL_description from T_BOOK_LIST where BL_book_id = 2")).toString(), QString(""));
}

// The seeded collection has id 0. With exactly one other collection of the default name, its items
// move there and the seeded row goes: item 3 ends in folder 77. With two others, 77 and 78, there
// is no single target, so the items stay in folder 0 and the seeded row is kept.
TEST(DatabaseMigrationSteps, DefaultListenCollectionMerge) {
  const QString name = QString::fromUtf8(ZQDBSchema::defaultListenCollectionName());
  struct Case {
    const char* label;
    std::vector<int> extraIds;  // more collections with the default name
    int expectedItemsFolder;
    int expectedSeededRows;
  } cases[] = {
      {"seeded row only", {}, 0, 1},
      {"seeded and a server copy", {77}, 77, 0},
      {"three of that name", {77, 78}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one path within this test, so the previous case's file has to go before the
    // next fixture is built.
    QDir(test::testRoot() + QStringLiteral("/Documents")).removeRecursively();
    ASSERT_NO_FATAL_FAILURE(buildFixture(fixturePath(), 25));
    {
      RawDb raw(fixturePath());
      for (int id : c.extraIds)
        raw.rows(QStringLiteral("insert into listenCollection (lc_id, lc_name) values (?, ?)"), {id, name});
      // A collection with another name must survive in each case.
      ASSERT_TRUE(raw.exec(QStringLiteral("insert into listenCollection (lc_id, lc_name) values (90, 'other')")));
    }
    ZQDBOperation db;
    ASSERT_TRUE(db.createOrUpdateDatabase());
    RawDb raw(fixturePath());
    EXPECT_EQ(raw.value(QStringLiteral("select c_listenCollect_id from Collection where c_id = 3")).toInt(), c.expectedItemsFolder);
    EXPECT_EQ(raw.value(QStringLiteral("select count(*) from listenCollection where lc_id = 0")).toInt(), c.expectedSeededRows);
    EXPECT_EQ(raw.value(QStringLiteral("select count(*) from listenCollection where lc_id = 90")).toInt(), 1);
  }
}

TEST(DatabaseMigrationSteps, FileWithOnlyKeyValueTablesGetsTheWholeLayout) {
  {
    RawDb raw(fixturePath());
    ASSERT_TRUE(raw.exec(QStringLiteral("create table KeyValueStore (id text primary key, json text, createdTime real);"
                                        "insert into KeyValueStore values ('k', '{}', 1.0)")));
  }
  auto expected = freshLayout();
  // Read before the migration, so that the key-value table is expected to come through with its
  // layout unchanged.
  expected[QStringLiteral("KeyValueStore")] = layout(fixturePath())[QStringLiteral("KeyValueStore")];
  ZQDBOperation db;
  ASSERT_TRUE(db.createOrUpdateDatabase());
  // Here the maps must match in full, with the three old tables included: this file gets the
  // current layout at once and does not pass through step 9, which would drop them.
  EXPECT_EQ(layout(fixturePath()), expected);
  RawDb raw(fixturePath());
  EXPECT_EQ(storedVersion(raw), ZQDBSchema::kVersion);
  EXPECT_EQ(raw.value(QStringLiteral("select json from KeyValueStore where id = 'k'")).toString(), QStringLiteral("{}"));
  EXPECT_EQ(raw.value(QStringLiteral("select count(*) from listenCollection")).toInt(), 1);
}

TEST(DatabaseMigrationSteps, CurrentLayoutWithoutVersionRowIsCompletedNotReencoded) {
  ASSERT_NO_FATAL_FAILURE(buildFixture(fixturePath(), 26));
  {
    RawDb raw(fixturePath());
    // Without a version row the file resembles version 1, which has none either. Only its tables
    // and columns can tell the start-up that the later steps were already done.
    ASSERT_TRUE(raw.exec(QStringLiteral("delete from db_Version; drop table ReadAutoBuy")));
  }
  // The second start checks that the first one left a version row it can rely on, and that the
  // file is then left as it is.
  for (int launch = 0; launch < 2; ++launch) {
    ZQDBOperation db;
    EXPECT_TRUE(db.createOrUpdateDatabase());
  }
  RawDb raw(fixturePath());
  EXPECT_EQ(raw.rows(QStringLiteral("select Version from db_Version")),
            (std::vector<QVariantList>{{qint64(ZQDBSchema::kVersion)}}));
  // Had the file been treated as version 1, the encoding step would have turned this title into
  // base64.
  EXPECT_EQ(raw.value(QStringLiteral("select c_title from Collection")).toString(), kBook);
  EXPECT_TRUE(raw.tableNames().contains(QStringLiteral("ReadAutoBuy")));
  // The earlier release's message tables and missing indexes are brought up to date too.
  const auto fresh = freshLayout();
  const auto actual = layout(fixturePath());
  for (const char* name : {"ChatSessionList", "ChatSessionDetail", "SystemNotice", "CommentNotice",
                           "index index_bookSections_page", "index index_download_fakeEntityId"}) {
    // at() throws for an unknown name, so its presence is asserted first.
    ASSERT_TRUE(actual.count(QLatin1String(name))) << name;
    EXPECT_EQ(actual.at(QLatin1String(name)), fresh.at(QLatin1String(name))) << name;
  }
  for (const auto& [query, rows] : kMessageRowsRead) EXPECT_EQ(raw.rows(QString::fromLatin1(query)), rows) << query;
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// Step 21 also migrates the reader's bought-book store, whose own migration reports a
// failure whenever its column exists already; that does not hold the chain back.
TEST(DatabaseMigrationSteps, BoughtBookStoreMigratesOnceWithStep21) {
  // Version 20 still has step 21 ahead of it, so the callback runs once. A file already at 21 is
  // past that step and must not call it.
  for (const auto& [version, expectedCalls] : {std::pair{20, 1}, {21, 0}}) {
    SCOPED_TRACE(version);
    QDir(test::testRoot() + QStringLiteral("/Documents")).removeRecursively();
    ASSERT_NO_FATAL_FAILURE(buildFixture(fixturePath(), version));
    int calls = 0;
    ZQDBOperation db;
    // Set before the start-up call, since the steps run inside it. Returning false stands for a
    // store whose column already exists; the start-up must still succeed and reach the current
    // version.
    db.setBoughtBookStoreMigration([&] {
      ++calls;
      return false;
    });
    EXPECT_TRUE(db.createOrUpdateDatabase());
    EXPECT_EQ(calls, expectedCalls);
    RawDb raw(fixturePath());
    EXPECT_EQ(storedVersion(raw), ZQDBSchema::kVersion);
    EXPECT_EQ(raw.value(QStringLiteral("select lc_nickName from listenCollection where lc_id = 0")).toString(), QString(""));
  }
}

}  // namespace
}  // namespace zq
