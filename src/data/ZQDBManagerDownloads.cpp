// The download table and the queries combining it with section pages and programme audios.
#include "data/ZQDBManager.h"

#include "data/ZQDBOperation.h"
#include "data/ZQDBRows.h"
#include "data/ZQResultSet.h"
#include "models/ZQBookDetail.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQEntityType.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"

#include <QHash>

namespace zq {

using namespace dbrows;

namespace {

// The entity id comes from the caller, who either filtered on it or reads it from the row. The
// owner in belong is not filled in, so these items identify their book or programme by dEntityId
// alone.
std::shared_ptr<ZQDownloadItem> queuedItemFromRow(const ZQResultSet& rs, qint64 entityId) {
  auto item = std::make_shared<ZQDownloadItem>();
  item->dId = rs.longLongForColumn("d_audioId");
  item->dEntityId = entityId;
  item->name = rs.stringForColumn("d_audioName");
  item->dSection = rs.longLongForColumn("d_audioIndex");
  item->downloadStatus = rs.longLongForColumn("d_downloadState");
  item->dSourceUrl = rs.stringForColumn("d_sourceUrl");
  item->downloadProgress = rs.doubleForColumn("d_downloadProgress");
  item->fileSize = rs.longLongForColumn("d_audioSize");
  item->entityType = rs.longLongForColumn("d_entityType");
  return item;
}

}  // namespace

bool ZQDBManager::insertDownloadTaskToDatabaseWithDonwloadItem(const ZQDownloadItem& item) {
  // The owner's id and cover are taken from belong. When belong is empty or does not fit the
  // entity type, the row is stored with entity id 0 and a NULL cover.
  qint64 entityId = 0;
  QString cover;
  if (item.entityType == ZQPlayerEntityBook) {
    if (auto book = std::dynamic_pointer_cast<ZQBook>(item.belong)) {
      entityId = book->bId;
      // The cover is copied into the download row, so that queryAllHaveDownloadCompleteAudios can
      // show one even when the book's details are not stored.
      cover = book->storedCover();
    }
  } else if (item.entityType == ZQPlayerEntityProgramme) {
    if (auto programme = std::dynamic_pointer_cast<ZQProgramme>(item.belong)) {
      entityId = programme->pId;
      cover = programme->cover;
    }
  }
  // d_audioName and d_sourceUrl may not be NULL: an absent one is stored as "".
  return dbOperation().modifyRecordBySqlString(ZQStatement(
      "insert or replace into Download (d_entityId, d_entityType, d_audioId, d_audioName, d_audioIndex, "
      "d_downloadState, d_downloadProgress, d_sourceUrl, d_audioSize, d_hasLyric, d_cover, d_updateTime, "
      "d_fakeEntityId) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {entityId, item.entityType, item.dId, textOrEmpty(item.name), item.dSection, item.downloadStatus,
       item.downloadProgress, textOrEmpty(item.dSourceUrl), item.fileSize, item.dHasLyric, textOrNull(cover),
       nowSeconds(), buildFakeEntityId(item.dId, item.entityType)}));
}

bool ZQDBManager::saveAudioStatus(qint64 audioId, qint64 entityType, qint64 status) {
  // A finished audio is whole: its progress becomes 1 in the same statement, so that no
  // crash can leave a finished row with the progress of a partial file.
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("update Download set d_downloadState = ?, d_downloadProgress = case when ? = 4 then 1 else "
                  "d_downloadProgress end where d_audioId = ? and d_entityType = ?",
                  {status, status, audioId, entityType}));
}

// Leaves d_updateTime untouched, as saveAudioStatus does, so progress reports do not move an audio
// within the queue that is sorted by this time.
bool ZQDBManager::saveAudioProgress(qint64 audioId, qint64 entityType, double progress) {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("update Download set d_downloadProgress = ? where d_audioId = ? and d_entityType = ?",
                  {progress, audioId, entityType}));
}

// States below 3 become 3; rows already at 3 and finished ones at 4 are left alone.
bool ZQDBManager::updateAllUnCompleteDownloadStatusToPause() {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("update Download set d_downloadState = 3 where d_downloadState < 3"));
}

// Takes in paused audios as well: states 1, 2 and 3 become 1, and 4 remains. After
// updateAllUnCompleteDownloadStatusToPause this puts the unfinished audios back in waiting.
bool ZQDBManager::updateAllUnCompleteDownloadStatusToWait() {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("update Download set d_downloadState = 1 where d_downloadState < 4"));
}

// The download row is deleted rather than reset, so queryAudioDownloadStatusWithByAudioId answers
// 0 afterwards.
bool ZQDBManager::updateDownloadStatusAndSetLoclPathNull(qint64 audioId, qint64 entityType) {
  // A book section also has its local path in T_book_sections. Both changes share a transaction,
  // so a path cannot outlast its download row. The literal 4 is the entity type of books.
  if (entityType == ZQPlayerEntityBook) {
    return dbOperation().transationModifyRecordBySqlStrs({
        ZQStatement("update T_book_sections set BS_local_path = null where BS_section_id = ?", {audioId}),
        ZQStatement("delete from Download where d_audioId = ? and d_entityType = 4", {audioId}),
    });
  }
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("delete from Download where d_audioId = ? and d_entityType = ?", {audioId, entityType}));
}

// An audio without a download row gives 0, which lies outside the states 1 to 4 that the queue and
// finished queries look for.
qint64 ZQDBManager::queryAudioDownloadStatusWithByAudioId(qint64 audioId, qint64 entityType) {
  return firstInt(dbOperation(), ZQStatement("select d_downloadState from Download where d_audioId = ? and "
                                             "d_entityType = ?",
                                             {audioId, entityType}))
      .value_or(0);
}

// If several rows match, the one with the latest d_updateTime decides. No row gives 0.
double ZQDBManager::queryDownloadProgressFromDatabaseByAudioId(qint64 audioId, qint64 entityType) {
  return firstDouble(dbOperation(), ZQStatement("select d_downloadProgress from Download where d_audioId = ? and "
                                                "d_entityType = ? order by d_updateTime desc limit 1",
                                                {audioId, entityType}))
      .value_or(0);
}

// Finds the owner from the audio. An answer of 0 means either no row or a row that was inserted
// without a usable owner.
qint64 ZQDBManager::queryEntityIdWithByAudioId(qint64 audioId, qint64 entityType) {
  return firstInt(dbOperation(),
                  ZQStatement("select d_entityId from Download where d_audioId = ? and d_entityType = ?",
                              {audioId, entityType}))
      .value_or(0);
}

// Gives the highest index, not a count: audios with the indexes 1, 2 and 9 give 9. Rows count
// whatever their state.
qint64 ZQDBManager::queryDownloadLastAudioIndexWithEntityId(qint64 entityId, qint64 entityType) {
  return firstInt(dbOperation(), ZQStatement("select max(d_audioIndex) from Download where d_entityId = ? and "
                                             "d_entityType = ?",
                                             {entityId, entityType}))
      .value_or(0);
}

// Counts the rows in whatever state. Comparing it with
// queryAllDownloadedAudiosCountInDownloadTableWithEntityId tells whether what was put in the table
// for this entity has finished.
qint64 ZQDBManager::queryAllaudiosCountInDownloadTableWithEntityId(qint64 entityId, qint64 entityType) {
  return firstInt(dbOperation(),
                  ZQStatement("select count(*) from Download where d_entityId = ? and d_entityType = ?",
                              {entityId, entityType}))
      .value_or(0);
}

qint64 ZQDBManager::queryAllDownloadedAudiosCountInDownloadTableWithEntityId(qint64 entityId, qint64 entityType) {
  return firstInt(dbOperation(), ZQStatement("select count(*) from Download where d_entityId = ? and "
                                             "d_entityType = ? and d_downloadState = 4",
                                             {entityId, entityType}))
      .value_or(0);
}

// True while at least one audio of the entity is in state 1, 2 or 3. The search stops at the first
// hit, and false also covers an entity with no rows.
bool ZQDBManager::queryNotDownloadedWithByEntityId(qint64 entityId, qint64 entityType) {
  return firstInt(dbOperation(), ZQStatement("select 1 from Download where d_entityId = ? and d_entityType = ? "
                                             "and d_downloadState in (1, 2, 3) limit 1",
                                             {entityId, entityType}))
      .has_value();
}

// Counts owners, not audios: three finished sections of one book add 1 to the result.
qint64 ZQDBManager::countAllDownloadedSection() {
  return firstInt(dbOperation(), ZQStatement("select count(distinct d_entityId) from Download where "
                                             "d_downloadState = 4"))
      .value_or(0);
}

// Returns null when nothing matches; with several matching rows the last one read is kept.
std::shared_ptr<ZQDownloadItem> ZQDBManager::queryDownloadItemWithEntityId(qint64 entityId, qint64 audioId) {
  std::shared_ptr<ZQDownloadItem> item;
  dbOperation().queryValuesBySqlString(
      ZQStatement("select * from Download where d_entityId = ? and d_audioId = ?", {entityId, audioId}),
      [&](ZQResultSet* rs) {
        while (rs && rs->next()) item = queuedItemFromRow(*rs, entityId);
      });
  return item;
}

// Lists states 1 to 3 in the order the rows were stamped, with d_id settling equal times. The
// audio that was queued first therefore comes first.
ZQList<ZQDownloadItem> ZQDBManager::queryAllNotDownloadCompleteAudios() {
  return readList<ZQDownloadItem>(
      dbOperation(),
      ZQStatement("select * from Download where d_downloadState > 0 and d_downloadState < 4 order by d_updateTime asc, d_id asc"),
      [](const ZQResultSet& rs) { return queuedItemFromRow(rs, rs.longLongForColumn("d_entityId")); });
}

ZQList<ZQDownloadItem> ZQDBManager::queryAllHaveDownloadCompleteAudios() {
  ZQList<ZQDownloadItem> items;
  // The hash and the list share the same item pointers, so a count raised through the hash is also
  // seen in the returned list.
  QHash<QString, std::shared_ptr<ZQDownloadItem>> groups;
  dbOperation().queryValuesBySqlString(
      ZQStatement("select * from Download where d_downloadState = 4 order by d_updateTime desc, d_id desc"),
      [&](ZQResultSet* rs) {
        while (rs && rs->next()) {
          const qint64 entityId = rs->longLongForColumn("d_entityId");
          const qint64 entityType = rs->longLongForColumn("d_entityType");
          // Here the text is built from the entity's id, not an audio's. Book 7 becomes "7_4" and
          // programme 7 becomes "7_2", so they form separate groups.
          const QString key = buildFakeEntityId(entityId, entityType);
          // A later row of a known entity adds to the count and nothing else. Rows of book 7, book
          // 9 and book 7 again give two items in that order, with the counts 2 and 1.
          if (auto group = groups.value(key)) {
            if (auto book = std::dynamic_pointer_cast<ZQBook>(group->belong)) ++book->downloadedSectionCount;
            if (auto programme = std::dynamic_pointer_cast<ZQProgramme>(group->belong)) ++programme->downloadedAudioCount;
            continue;
          }
          // The newest finished audio of the entity describes the group.
          auto item = std::make_shared<ZQDownloadItem>();
          item->entityType = entityType;
          item->dEntityId = entityId;
          item->dId = rs->longLongForColumn("d_audioId");
          item->insertDBTime = rs->doubleForColumn("d_updateTime");
          item->name = rs->stringForColumn("d_audioName");
          // A minimal owner carries the count through the loop. An entity of another type is still
          // listed, but without an owner and without a count.
          if (entityType == ZQPlayerEntityBook) {
            auto book = std::make_shared<ZQBookDetail>();
            book->bId = entityId;
            book->setCover(rs->stringForColumn("d_cover"));
            book->downloadedSectionCount = 1;
            item->belong = book;
          } else if (entityType == ZQPlayerEntityProgramme) {
            auto programme = std::make_shared<ZQProgramme>();
            programme->pId = entityId;
            programme->cover = rs->stringForColumn("d_cover");
            programme->downloadedAudioCount = 1;
            item->belong = programme;
          }
          groups.insert(key, item);
          items.append(item);
        }
      });
  // The stored details, read after the query has finished, replace the minimal owners.
  for (const auto& item : items) {
    if (item->entityType == ZQPlayerEntityBook) {
      // The static cast is valid because the loop above gave each item of this type a
      // ZQBookDetail.
      auto counted = std::static_pointer_cast<ZQBook>(item->belong);
      // Without stored details the minimal owner stays, with its id, the cover from the download
      // row and the count.
      if (auto detail = getOneBookInfoFromDatabaseByBookId(item->dEntityId)) {
        // The count was worked out from the download rows and is not part of the stored details,
        // so it has to move over before the owner is replaced.
        detail->downloadedSectionCount = counted->downloadedSectionCount;
        item->belong = detail;
      }
    } else if (item->entityType == ZQPlayerEntityProgramme) {
      auto counted = std::static_pointer_cast<ZQProgramme>(item->belong);
      if (auto detail = queryProgrammeDetailWithId(item->dEntityId)) {
        detail->downloadedAudioCount = counted->downloadedAudioCount;
        item->belong = detail;
      }
    }
  }
  return items;
}

// Lists the finished audios of one entity from the Download table alone, so it works even when the
// section pages or programme audios are no longer cached.
ZQList<ZQBaseModel> ZQDBManager::queryAllDownloadedAudioByEntityId(qint64 entityId, qint64 entityType, qint64 sort) {
  // The concrete type depends on the entity type: ZQSection for books, ZQProgrammeAudio for the
  // rest. A caller has to cast by the same entity type it passed in.
  const auto make = [entityType](const ZQResultSet& rs) -> std::shared_ptr<ZQBaseModel> {
    if (entityType == ZQPlayerEntityBook) {
      auto s = std::make_shared<ZQSection>();
      s->sId = rs.longLongForColumn("d_audioId");
      s->size = rs.longLongForColumn("d_audioSize");
      s->section = rs.longLongForColumn("d_audioIndex");
      s->name = rs.stringForColumn("d_audioName");
      s->path = rs.stringForColumn("d_sourceUrl");
      s->downloadStatus = rs.longLongForColumn("d_downloadState");
      s->haslyric = rs.longLongForColumn("d_hasLyric");
      return s;
    }
    auto a = std::make_shared<ZQProgrammeAudio>();
    a->aId = rs.longLongForColumn("d_audioId");
    a->size = rs.longLongForColumn("d_audioSize");
    a->section = rs.longLongForColumn("d_audioIndex");
    a->name = rs.stringForColumn("d_audioName");
    a->url = rs.stringForColumn("d_sourceUrl");
    a->downloadStatus = rs.longLongForColumn("d_downloadState");
    return a;
  };
  // Sort 0 is ascending and other values are descending. The section page query tests for 1
  // instead, so the two agree for 0 and 1 but not for, say, 2.
  if (sort == 0) {
    return readList<ZQBaseModel>(dbOperation(),
                                 ZQStatement("select * from Download where d_entityId = ? and d_entityType = ? and "
                                             "d_downloadState = 4 order by d_audioIndex asc",
                                             {entityId, entityType}),
                                 make);
  }
  return readList<ZQBaseModel>(dbOperation(),
                               ZQStatement("select * from Download where d_entityId = ? and d_entityType = ? and "
                                           "d_downloadState = 4 order by d_audioIndex desc",
                                           {entityId, entityType}),
                               make);
}

// Offers the cached audios from index start on, start included, that have no download row in
// whatever state. With sections 1 to 5, start 3 and section 4 paused, the result is 3 and 5.
ZQList<ZQBaseModel> ZQDBManager::queryAllCouldBeDownloadAudioByEntityId(qint64 entityId, qint64 entityType,
                                                                        qint64 start) {
  if (entityType == ZQPlayerEntityBook) {
    // The test for NULL inside the subquery is needed: a single NULL among the ids would keep "not
    // in" from being true, and the list would come back empty.
    return readList<ZQBaseModel>(
        dbOperation(),
        ZQStatement("select * from T_book_sections where BS_book_id = ? and BS_section_index >= ? and "
                    "BS_section_id not in (select d_audioId from Download where d_entityId = ? and "
                    "d_entityType = 4 and d_audioId is not null) order by BS_section_index asc",
                    {entityId, start, entityId}),
        [entityId](const ZQResultSet& rs) -> std::shared_ptr<ZQBaseModel> {
          // Download state and progress are not set, because the sections selected here have no
          // download row.
          auto s = std::make_shared<ZQSection>();
          s->downloadPrice = rs.longLongForColumn("BS_download_price");
          s->listenPrice = rs.longLongForColumn("BS_listen_price");
          s->payType = rs.longLongForColumn("BS_free_type");
          s->hasBuy = rs.longLongForColumn("BS_section_hasBuy");
          s->sId = rs.longLongForColumn("BS_section_id");
          // The query filters on this book, so the id is taken from the argument.
          s->sBookId = entityId;
          s->length = rs.longLongForColumn("BS_duration");
          s->size = rs.longLongForColumn("BS_file_size");
          s->section = rs.longLongForColumn("BS_section_index");
          s->name = rs.stringForColumn("BS_name");
          s->path = rs.stringForColumn("BS_server_path");
          s->localPath = textOr(rs, "BS_local_path", QString(""));
          s->strategy = rs.longLongForColumn("BS_strategy");
          return s;
        });
  }
  // Same selection for programme audios, with 2 as the entity type in the Download table. Only
  // audios already saved in ProgrammeAudios can appear.
  if (entityType == ZQPlayerEntityProgramme) {
    return readList<ZQBaseModel>(
        dbOperation(),
        ZQStatement("select * from ProgrammeAudios where pa_programmeId = ? and pa_section >= ? and "
                    "pa_id not in (select d_audioId from Download where d_entityId = ? and "
                    "d_entityType = 2 and d_audioId is not null) order by pa_section asc",
                    {entityId, start, entityId}),
        [](const ZQResultSet& rs) -> std::shared_ptr<ZQBaseModel> {
          auto a = std::make_shared<ZQProgrammeAudio>();
          a->aId = rs.longLongForColumn("pa_id");
          a->name = rs.stringForColumn("pa_name");
          a->url = rs.stringForColumn("pa_url");
          a->length = rs.longLongForColumn("pa_length");
          a->size = rs.longLongForColumn("pa_size");
          a->section = rs.longLongForColumn("pa_section");
          a->cover = rs.stringForColumn("pa_cover");
          return a;
        });
  }
  // Other entity types have no table of audios to choose from here and give an empty list.
  return {};
}

}  // namespace zq
