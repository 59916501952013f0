// Programme details and audio lists.
#include "data/ZQDBManager.h"

#include "data/ZQDBOperation.h"
#include "data/ZQDBRows.h"
#include "data/ZQResultSet.h"
#include "models/ZQProgramme.h"

#include <QStringList>

namespace zq {

using namespace dbrows;

namespace {

// Stores programme details and their audio lists, and reads them back combined with download state
// and likes. The detail row also holds pd_userOrder, which decides the direction in which the
// audio list is sorted, so an order can be saved only once that row exists. Audio rows carry a key
// from buildFakeEntityId, through which the reads find the matching Download row. Both audio reads
// convert rows with audioFromRow, so their statements must select the two download columns as
// well.
std::shared_ptr<ZQProgrammeAudio> audioFromRow(const ZQResultSet& rs, bool emptyCoverIsNone) {
  auto a = std::make_shared<ZQProgrammeAudio>();
  a->aId = rs.longLongForColumn("pa_id");
  a->name = rs.stringForColumn("pa_name");
  a->section = rs.longLongForColumn("pa_section");
  a->length = rs.longLongForColumn("pa_length");
  a->size = rs.longLongForColumn("pa_size");
  a->url = rs.stringForColumn("pa_url");
  a->insertDBTime = rs.doubleForColumn("pa_insertDBTime");
  a->downloadStatus = rs.longLongForColumn("d_downloadState");
  a->downloadProgress = rs.doubleForColumn("d_downloadProgress");
  const QString cover = rs.stringForColumn("pa_cover");
  // The condition groups as (emptyCoverIsNone && cover.isEmpty()). The list read passes true and
  // turns an empty cover into a null QString; the single read passes false and keeps the text as
  // it came.
  a->cover = emptyCoverIsNone && cover.isEmpty() ? QString() : cover;
  return a;
}

}  // namespace

// Inserts the row, or updates it in place when pd_id is already there. Insert or replace would not
// do, as it drops the old row and pd_userOrder with it. A new column has to be added to the insert
// list, the placeholders, the update list and, at the same position, the values.
bool ZQDBManager::updateProgrammeDetail(const ZQProgramme* p) {
  if (!p) return false;
  QStringList ids;
  // The ids are stored as one text: 3 and 7 become "3,7", which queryProgrammeDetailWithId splits
  // again.
  for (qint64 id : p->announcerIds) ids.append(QString::number(id));
  // An existing row keeps the audio order the user chose (pd_userOrder); only the
  // clean-cache reset returns it to the default.
  return dbOperation().modifyRecordBySqlString(ZQStatement(
      "insert into ProgrammeDetail (pd_id, pd_name, pd_author, pd_announcer, pd_sourceType, pd_playCount, "
      "pd_description, pd_sections, pd_length, pd_updateTime, pd_category, pd_commentMean, pd_commentCount, "
      "pd_announcerId, pd_insertDBTime, pd_insertType, pd_coverUrl, pd_reward) "
      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
      "on conflict (pd_id) do update set pd_name = excluded.pd_name, pd_author = excluded.pd_author, "
      "pd_announcer = excluded.pd_announcer, pd_sourceType = excluded.pd_sourceType, "
      "pd_playCount = excluded.pd_playCount, pd_description = excluded.pd_description, "
      "pd_sections = excluded.pd_sections, pd_length = excluded.pd_length, "
      "pd_updateTime = excluded.pd_updateTime, pd_category = excluded.pd_category, "
      "pd_commentMean = excluded.pd_commentMean, pd_commentCount = excluded.pd_commentCount, "
      "pd_announcerId = excluded.pd_announcerId, pd_insertDBTime = excluded.pd_insertDBTime, "
      "pd_insertType = excluded.pd_insertType, pd_coverUrl = excluded.pd_coverUrl, "
      "pd_reward = excluded.pd_reward",
      {p->pId, textOrEmpty(p->name), textOrEmpty(p->author), textOrEmpty(p->announcer), p->sourceType,
       p->playCount, textOrEmpty(p->desc), p->sections, p->totalLength, p->updateTime, textOrEmpty(p->category),
       textOrEmpty(p->commentMean), p->commentCount, ids.join(u','), nowSeconds(), p->insertType,
       textOrEmpty(p->cover), qint64(p->proReward)}));
}

std::shared_ptr<ZQProgramme> ZQDBManager::queryProgrammeDetailWithId(qint64 programmeId) {
  // Only 0 is turned away here; a negative id still goes to the query.
  if (programmeId == 0) return nullptr;
  auto programme = readOne<ZQProgramme>(
      dbOperation(), ZQStatement("select * from ProgrammeDetail where pd_id = ?", {programmeId}),
      [](const ZQResultSet& rs) {
        auto p = std::make_shared<ZQProgramme>();
        p->pId = rs.longLongForColumn("pd_id");
        p->name = rs.stringForColumn("pd_name");
        p->author = rs.stringForColumn("pd_author");
        p->announcer = rs.stringForColumn("pd_announcer");
        p->sourceType = rs.longLongForColumn("pd_sourceType");
        p->playCount = rs.longLongForColumn("pd_playCount");
        p->desc = rs.stringForColumn("pd_description");
        p->sections = rs.longLongForColumn("pd_sections");
        p->totalLength = rs.longLongForColumn("pd_length");
        p->updateTime = rs.doubleForColumn("pd_updateTime");
        p->category = rs.stringForColumn("pd_category");
        p->commentMean = rs.stringForColumn("pd_commentMean");
        p->commentCount = rs.longLongForColumn("pd_commentCount");
        // An empty stored text gives the single id 0.
        for (const QString& piece : rs.stringForColumn("pd_announcerId").split(u',')) {
          // A piece that is not a number also becomes 0, so the list has as many ids as the text
          // has pieces.
          p->announcerIds.append(piece.toLongLong());
        }
        p->insertDBTime = rs.doubleForColumn("pd_insertDBTime");
        p->insertType = rs.longLongForColumn("pd_insertType");
        p->userOrder = rs.longLongForColumn("pd_userOrder");
        p->cover = rs.stringForColumn("pd_coverUrl");
        // The reward is written as a signed number, so it is parsed as signed and cast back: a
        // stored -1 returns as 18446744073709551615.
        p->proReward = quint64(rs.stringForColumn("pd_reward").toLongLong());
        return p;
      });
  if (!programme) return nullptr;
  // The like is kept per user in its own table, so it takes a second query, made only once the
  // programme is found. No matching row counts as 0. The table name is quoted because LIKE is an
  // SQL keyword.
  programme->like = firstInt(dbOperation(), ZQStatement("select lk_isLike from \"Like\" where lk_entityId = ? and "
                                                        "lk_entityType = 2 and lk_userId = ?",
                                                        {programmeId, activeUserId()}))
                        .value_or(0);
  return programme;
}

// Removes the audio rows only; the detail row and its saved order stay.
bool ZQDBManager::deleteAllAudiosOfProgramme(const ZQProgramme* programme) {
  if (!programme) return false;
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("delete from ProgrammeAudios where pa_programmeId = ?", {programme->pId}));
}

// Adds or overwrites the given audios and deletes no others by programme, unlike
// replaceAllAudiosOfProgramme. A missing list is a failure, but an empty one, or one holding only
// null entries, succeeds without touching the database.
bool ZQDBManager::saveProgramme(const ZQProgramme* programme, const ZQOptionalList<ZQProgrammeAudio>& audios) {
  if (!programme || !audios) return false;
  QList<ZQStatement> statements;
  for (const auto& a : *audios) {
    if (!a) continue;
    statements.append(ZQStatement(
        "insert or replace into ProgrammeAudios (pa_id, pa_programmeId, pa_name, pa_section, pa_length, pa_size, "
        "pa_url, pa_insertDBTime, pa_fakeEntityId, pa_cover) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {a->aId, programme->pId, textOrEmpty(a->name), a->section, a->length, a->size, textOrEmpty(a->url),
         nowSeconds(), buildFakeEntityId(a->aId, 2), textOrEmpty(a->cover)}));
  }
  if (statements.isEmpty()) return true;
  return dbOperation().transationModifyRecordBySqlStrs(statements);
}

bool ZQDBManager::replaceAllAudiosOfProgramme(const ZQProgramme* programme,
                                              const ZQOptionalList<ZQProgrammeAudio>& audios) {
  // An empty list is refused here, though saveProgramme accepts it, since going on would only wipe
  // the stored audios.
  if (!programme || !audios || audios->isEmpty()) return false;
  // The delete must stay first in the list; placed after the inserts it would remove the new rows
  // too.
  QList<ZQStatement> statements{
      ZQStatement("delete from ProgrammeAudios where pa_programmeId = ?", {programme->pId})};
  // Taken once, so all rows of one replacement share the same insert time.
  const double now = nowSeconds();
  for (const auto& a : *audios) {
    if (!a) continue;
    statements.append(ZQStatement(
        "insert or replace into ProgrammeAudios (pa_id, pa_programmeId, pa_name, pa_section, pa_length, pa_size, "
        "pa_url, pa_insertDBTime, pa_fakeEntityId, pa_cover) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {a->aId, programme->pId, textOrEmpty(a->name), a->section, a->length, a->size, textOrEmpty(a->url), now,
         buildFakeEntityId(a->aId, 2), textOrEmpty(a->cover)}));
  }
  // A size of 1 means just the delete is there. Two null entries end here and leave the old audios
  // in place; one null and one real audio give size 2 and go ahead.
  if (statements.size() == 1) return false;
  return dbOperation().transationModifyRecordBySqlStrs(statements);
}

ZQOptionalList<ZQProgrammeAudio> ZQDBManager::queryAllAudiosOfProgrammeId(qint64 programmeId) {
  if (programmeId <= 0) return std::nullopt;
  const auto make = [](const ZQResultSet& rs) { return audioFromRow(rs, true); };
  // Only a saved order of 0 sorts ascending. Any other value sorts descending, including the -1
  // that stands for no stored order, as when the programme has no detail row. The left join keeps
  // audios that have no Download row.
  if (queryProgrammeAudioListOrderWithProgrammeId(programmeId) == 0) {
    return readList<ZQProgrammeAudio>(
        dbOperation(),
        ZQStatement("select a.*, d.d_downloadState, d.d_downloadProgress from ProgrammeAudios a left join "
                    "Download d on d.d_fakeEntityId = a.pa_fakeEntityId where a.pa_programmeId = ? "
                    "order by a.pa_section asc",
                    {programmeId}),
        make);
  }
  return readList<ZQProgrammeAudio>(
      dbOperation(),
      ZQStatement("select a.*, d.d_downloadState, d.d_downloadProgress from ProgrammeAudios a left join "
                  "Download d on d.d_fakeEntityId = a.pa_fakeEntityId where a.pa_programmeId = ? "
                  "order by a.pa_section desc",
                  {programmeId}),
      make);
}

// Both ids must match, so an audio stored under another programme is not found.
std::shared_ptr<ZQProgrammeAudio> ZQDBManager::queryAudioOfProgrammeId(qint64 programmeId, qint64 audioId) {
  return readOne<ZQProgrammeAudio>(
      dbOperation(),
      ZQStatement("select a.*, d.d_downloadState, d.d_downloadProgress from ProgrammeAudios a left join "
                  "Download d on d.d_fakeEntityId = a.pa_fakeEntityId where a.pa_programmeId = ? and a.pa_id = ?",
                  {programmeId, audioId}),
      [](const ZQResultSet& rs) { return audioFromRow(rs, false); });
}

// Saves just the sort order, not the audios. It is an update, so without a detail row for the
// programme nothing is stored.
bool ZQDBManager::saveProgrammeAudioListWithProgrammeId(qint64 programmeId, qint64 order) {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("update ProgrammeDetail set pd_userOrder = ? where pd_id = ?", {order, programmeId}));
}

// The -1 keeps "nothing found" apart from a stored 0, which queryAllAudiosOfProgrammeId treats as
// ascending.
qint64 ZQDBManager::queryProgrammeAudioListOrderWithProgrammeId(qint64 programmeId) {
  return firstInt(dbOperation(), ZQStatement("select pd_userOrder from ProgrammeDetail where pd_id = ?", {programmeId}))
      .value_or(-1);
}

}  // namespace zq
