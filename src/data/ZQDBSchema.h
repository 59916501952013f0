#pragma once
// The layout of the database file at the current schema version: one creation statement
// per table, the groups of tables and indexes in the order the versions introduced them,
// the seeded rows, and createTable, which builds a new file.
#include "data/ZQSql.h"

namespace zq {

class ZQDatabase;

class ZQDBSchema {
 public:
  static constexpr int kVersion = 28;
  // The name of the default listen collection seeded with lc_id 0.
  static const char* defaultListenCollectionName();

  // Creates every table, the indexes and the seeded rows, then the version row (only when
  // everything before it succeeded). Runs inside the caller's transaction.
  static bool createTable(ZQDatabase& db);

  // Groups of tables; each returns whether all of its statements succeeded.
  static bool createBeforeDBVersionTable(ZQDatabase& db);
  static bool createDBVersion6Table(ZQDatabase& db);
  static bool createDBVersion7Table(ZQDatabase& db);
  static bool createDBVersion9Table(ZQDatabase& db);
  static bool createDBVersion11Table(ZQDatabase& db);
  static bool createDBVersion13Table(ZQDatabase& db);
  static bool createDBVersion19Table(ZQDatabase& db);
  static bool createDBVersion20Table(ZQDatabase& db);
  static bool createDBVersion24Table(ZQDatabase& db);
  // The indexes of the chapter page read: sections by book and page, downloads by the
  // join key.
  static bool createDBVersion28Table(ZQDatabase& db);

  // Seeded rows.
  static bool insertDefaultListenCollection(ZQDatabase& db);
  static bool insertRootCategory(ZQDatabase& db);
  // Makes `version` the one row of db_Version.
  static bool recordVersion(ZQDatabase& db, int version);

  // Creation statements, "create table if not exists" with the table's columns.
  static ZQSqlText buildCreateCategoryTableSql();
  static ZQSqlText buildCreateBookListTableSql();
  static ZQSqlText buildCreateBookSortTableSql();
  static ZQSqlText buildCreateBookHotestTableSql();
  static ZQSqlText buildCreateBookNewstTableSql();
  static ZQSqlText buildCreateBookRecommendTableSql();
  static ZQSqlText buildCreateBookSectionTableSql();
  static ZQSqlText buildCreateBookCollectionTableSql();
  static ZQSqlText buildCreateBookHistoryTableSql();
  static ZQSqlText buildCreateLastPlayTableSql();
  static ZQSqlText buildCreateBookDownloadTableSql();
  static ZQSqlText buildCreateDBVersionTableSql();
  static ZQSqlText buildCreateUserTableSql();
  static ZQSqlText buildCreateCustomCategoryTableSql();
  static ZQSqlText buildCreateCustomBookSortTableSql();
  static ZQSqlText buildCreateMsgChatSessionListTableSql();
  static ZQSqlText buildCreateMsgChatSessionDetailTableSql();
  static ZQSqlText buildCreateMsgSystemNoticeTableSql();
  static ZQSqlText buildCreateMsgCommentNoticeTableSql();
  static ZQSqlText buildCreateProgrammeDetailTableSql();
  static ZQSqlText buildCreateProgrammeAudioTableSql();
  static ZQSqlText buildCreateAnnouncersTableSql();
  static ZQSqlText buildCreateProgrammesTableSql();
  static ZQSqlText buildCreateUserCollectionTableSql();
  static ZQSqlText buildCreateUserPlayHistoryTableSql();
  static ZQSqlText buildCreateUserDownloadTableSql();
  static ZQSqlText buildCreateFollowTableSql();
  static ZQSqlText buildCreatAnnouncerDetailTableSql();
  static ZQSqlText buildCreateLikeTableSql();
  static ZQSqlText buildCreateRecordingAudiosTableSql();
  static ZQSqlText buildCreateListenCollectionTableSql();
  static ZQSqlText buildCreateImageTopciTableSql();
  static ZQSqlText buildCreateReadBookDownloadTableSql();
  static ZQSqlText buildCreateReadBookDetail();
  static ZQSqlText buildCreateReadChapterList();
  static ZQSqlText buildCreateBookPriceTableSql();
  static ZQSqlText buildCreateReadAutoBuySql();
  static ZQSqlText buildReadChapterListIndex();
  static ZQSqlText buildBookSectionsPageIndex();
  static ZQSqlText buildDownloadFakeEntityIdIndex();
};

}  // namespace zq
