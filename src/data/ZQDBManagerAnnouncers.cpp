// Listen-bar announcer and programme lists, announcer details and follow states.
#include "data/ZQDBManager.h"

#include "data/ZQDBOperation.h"
#include "data/ZQDBRows.h"
#include "data/ZQResultSet.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQProgramme.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zq {

using namespace dbrows;

// ---- Listen-bar announcer lists ----
// Lists read back in the order they were saved: by insert time, and by row order among
// rows written within the same clock tick.

bool ZQDBManager::saveAnnouncerIntoDB(const ZQList<ZQAnnouncer>& announcers, qint64 type) {
  // An empty list returns false before anything is deleted, so the stored list stays as it was. A
  // list that holds nothing but null pointers passes this test and leaves the delete alone in the
  // batch, which clears the type.
  if (announcers.isEmpty()) return false;
  const qint64 userId = activeUserId();
  // The delete runs first, in the same transaction as the inserts, so a failure keeps the old list
  // instead of leaving a partly written one. It clears by the type argument while the rows are
  // stored under their own aType, so the two have to agree for queryAllAnnouncersWithType(type) to
  // return the new list.
  QList<ZQStatement> statements{
      ZQStatement("delete from Announcers where a_type = ? and a_userId = ?", {type, userId})};
  for (const auto& a : announcers) {
    if (!a) continue;
    statements.append(ZQStatement(
        "insert or replace into Announcers (a_id, a_name, a_cover, a_description, a_userId, a_type, "
        "a_insertDBTime, a_sign, a_isFollow, a_flag, a_recentUpdate) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {a->aId, textOrEmpty(a->nickName), textOrEmpty(a->cover), textOrEmpty(a->desc), userId, a->aType,
         nowSeconds(), textOrEmpty(a->sign), a->isFollow, a->flag, textOrEmpty(a->recentProgramme)}));
  }
  return dbOperation().transationModifyRecordBySqlStrs(statements);
}

// Type 1 yields at most 18 announcers and other types at most 8. The limit applies after the sort,
// so a longer stored list loses the announcers that were saved last.
ZQList<ZQAnnouncer> ZQDBManager::queryAllAnnouncersWithType(qint64 type) {
  // The columns a stored record keeps, read by position.
  enum { kAnnouncerRowId, kAnnouncerRowName, kAnnouncerRowCover, kAnnouncerRowDesc, kAnnouncerRowType,
         kAnnouncerRowFollow, kAnnouncerRowFlag, kAnnouncerRowRecent };
  // The select list and the enum above have to stay in the same order: a column added to one of
  // them alone would shift the fields behind it without an error.
  return readList<ZQAnnouncer>(
      dbOperation(),
      ZQStatement("select a_id, a_name, a_cover, a_description, a_type, a_isFollow, a_flag, a_recentUpdate "
                  "from Announcers where a_type = ? and a_userId = ? order by a_insertDBTime asc, rowid asc limit ?",
                  {type, activeUserId(), type == 1 ? 18 : 8}),
      [](const ZQResultSet& rs) {
        auto a = std::make_shared<ZQAnnouncer>();
        a->aId = rs.longLongForColumn(kAnnouncerRowId);
        a->nickName = rs.stringForColumn(kAnnouncerRowName);
        a->cover = rs.stringForColumn(kAnnouncerRowCover);
        a->desc = rs.stringForColumn(kAnnouncerRowDesc);
        a->aType = rs.longLongForColumn(kAnnouncerRowType);
        a->isFollow = rs.longLongForColumn(kAnnouncerRowFollow);
        a->flag = rs.longLongForColumn(kAnnouncerRowFlag);
        a->recentProgramme = rs.stringForColumn(kAnnouncerRowRecent);
        return a;
      });
}

// Changes the follow state copied into the list rows, not the Follow table that updateAnnouncer
// writes. It is a plain update, so an announcer that is not in a list gets no row.
void ZQDBManager::updateListenBarAnnouncerFollowStateWithAnnouncerId(qint64 announcerId, qint64 type,
                                                                     qint64 newState) {
  dbOperation().modifyRecordBySqlString(ZQStatement(
      "update Announcers set a_isFollow = ? where a_id = ? and a_type = ?", {newState, announcerId, type}));
}

// Without a type in the condition, the new state reaches the announcer under each type it is
// stored with; the overload above stays within one type.
void ZQDBManager::updateListenBarAnnouncerFollowStateWithAnnouncerId(qint64 announcerId, qint64 newState) {
  dbOperation().modifyRecordBySqlString(
      ZQStatement("update Announcers set a_isFollow = ? where a_id = ?", {newState, announcerId}));
}

// Uses the same condition as the delete in saveAnnouncerIntoDB, so other users keep their lists.
// Emptying a list goes through here, because saving an empty one changes nothing.
bool ZQDBManager::deleteAllAnnouncersInListenBarWithType(qint64 type) {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("delete from Announcers where a_type = ? and a_userId = ?", {type, activeUserId()}));
}

// ---- Listen-bar programme lists (shared by every user of the device) ----

bool ZQDBManager::saveProgrammeIntoDB(const ZQList<ZQProgramme>& programmes, qint64 type) {
  // An empty list is refused and the stored programmes stay;
  // deleteAllProgrammesInListenBarWithType is the way to empty a type.
  if (programmes.isEmpty()) return false;
  // Clearing the type first drops programmes that are missing from the new list. Insert or replace
  // alone would overwrite matching rows and leave the others behind.
  QList<ZQStatement> statements{ZQStatement("delete from programmes_summary where p_type = ?", {type})};
  for (const auto& p : programmes) {
    if (!p) continue;
    statements.append(ZQStatement(
        "insert or replace into programmes_summary (p_id, p_name, p_cover, p_author, p_updateTime, p_playCount, "
        "p_commentCount, p_type, p_insertDBTime, p_flag, p_nickName, p_sections, p_sourceType) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {p->pId, textOrEmpty(p->name), textOrEmpty(p->cover), textOrEmpty(p->author), p->updateTime, p->playCount,
         p->commentCount, p->pType, nowSeconds(), p->pFlag, textOrEmpty(p->nickName), p->sections,
         p->sourceType}));
  }
  return dbOperation().transationModifyRecordBySqlStrs(statements);
}

// Type 1 yields at most 6 programmes and other types at most 10, counted from the first one saved.
// Columns are read by name here, so their order in the table does not matter.
ZQList<ZQProgramme> ZQDBManager::queryAllProgrammesWithType(qint64 type) {
  return readList<ZQProgramme>(
      dbOperation(),
      ZQStatement("select * from programmes_summary where p_type = ? order by p_insertDBTime asc, rowid asc limit ?",
                  {type, type == 1 ? 6 : 10}),
      [](const ZQResultSet& rs) {
        auto p = std::make_shared<ZQProgramme>();
        p->pId = rs.longLongForColumn("p_id");
        p->name = rs.stringForColumn("p_name");
        p->cover = rs.stringForColumn("p_cover");
        p->author = rs.stringForColumn("p_author");
        p->updateTime = rs.doubleForColumn("p_updateTime");
        p->playCount = rs.longLongForColumn("p_playCount");
        p->commentCount = rs.longLongForColumn("p_commentCount");
        p->pType = rs.longLongForColumn("p_type");
        p->insertDBTime = rs.doubleForColumn("p_insertDBTime");
        p->pFlag = rs.longLongForColumn("p_flag");
        p->nickName = rs.stringForColumn("p_nickName");
        p->sections = rs.longLongForColumn("p_sections");
        p->sourceType = rs.longLongForColumn("p_sourceType");
        return p;
      });
}

bool ZQDBManager::deleteAllProgrammesInListenBarWithType(qint64 type) {
  return dbOperation().modifyRecordBySqlString(ZQStatement("delete from programmes_summary where p_type = ?", {type}));
}

// ---- Announcer details and follow states ----

bool ZQDBManager::insertAnnouncerDetailWith(const ZQAnnouncer& a) {
  // The announcer and the follow that goes with it, both or neither.
  return dbOperation().transationModifyRecordBySqlStrs({
      ZQStatement("insert or replace into AnnouncerDetail (ad_announcerId, ad_nickName, ad_cover, ad_desc, ad_flag, "
                  "ad_sign) values (?, ?, ?, ?, ?, ?)",
                  {a.aId, textOrEmpty(a.nickName), textOrEmpty(a.cover), textOrEmpty(a.desc), a.flag,
                   textOrEmpty(a.sign)}),
      ZQStatement("insert or replace into Follow (fo_announcerId, fo_isFollow, fo_userId) values (?, ?, ?)",
                  {a.aId, a.isFollow, activeUserId()}),
  });
}

// Runs one transaction per announcer, so a failure undoes that announcer's detail and follow but
// not those written before it. Null entries are skipped.
void ZQDBManager::insertAnnouncersDetailWith(const ZQList<ZQAnnouncer>& announcers) {
  for (const auto& a : announcers) {
    if (a) insertAnnouncerDetailWith(*a);
  }
}

// Gives nullopt both when no id is a number and when none of the ids is stored, so a returned list
// has at least one announcer. Ids without a stored row are simply absent from it.
ZQOptionalList<ZQAnnouncer> ZQDBManager::queryAnnouncersDetailWithIds(const QVariantList& ids) {
  QJsonArray array;
  for (const QVariant& id : ids) {
    bool ok = false;
    // Ids may arrive as numbers or as text: " 12 ", "x" and 7 become [12,7], with "x" dropped.
    const qint64 value = id.toString().trimmed().toLongLong(&ok);
    if (ok) array.append(double(value));
  }
  if (array.isEmpty()) return std::nullopt;
  // The whole id array is bound as one JSON parameter. Rows come back by ascending id rather than
  // in the caller's order, and an id given twice yields one announcer.
  ZQList<ZQAnnouncer> found = readList<ZQAnnouncer>(
      dbOperation(),
      ZQStatement("select * from AnnouncerDetail where ad_announcerId in (select value from json_each(?)) "
                  "order by ad_announcerId asc",
                  {QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact))}),
      [](const ZQResultSet& rs) {
        auto a = std::make_shared<ZQAnnouncer>();
        a->aId = rs.longLongForColumn("ad_announcerId");
        a->nickName = rs.stringForColumn("ad_nickName");
        a->cover = rs.stringForColumn("ad_cover");
        a->desc = rs.stringForColumn("ad_desc");
        a->flag = rs.longLongForColumn("ad_flag");
        a->sign = rs.stringForColumn("ad_sign");
        return a;
      });
  if (found.isEmpty()) return std::nullopt;
  // Details are shared between users but follows are not, so the state is looked up per announcer
  // for the active user. No Follow row means 0.
  const qint64 userId = activeUserId();
  for (const auto& a : found) {
    a->isFollow = firstInt(dbOperation(), ZQStatement("select fo_isFollow from Follow where fo_announcerId = ? and "
                                                      "fo_userId = ?",
                                                      {a->aId, userId}))
                      .value_or(0);
  }
  return found;
}

// Following writes a row with 1 and unfollowing deletes the row. Both read back correctly because
// queryAnnouncersDetailWithIds takes a missing row as 0.
bool ZQDBManager::updateAnnouncer(const ZQAnnouncer& announcer, bool follow) {
  if (follow) {
    return dbOperation().modifyRecordBySqlString(
        ZQStatement("insert or replace into Follow (fo_announcerId, fo_isFollow, fo_userId) values (?, 1, ?)",
                    {announcer.aId, activeUserId()}));
  }
  return dbOperation().modifyRecordBySqlString(ZQStatement(
      "delete from Follow where fo_announcerId = ? and fo_userId = ?", {announcer.aId, activeUserId()}));
}

// Writes for the given user, who need not be the active one. Follows already stored for announcers
// outside the list stay, and a list without a usable entry returns false.
bool ZQDBManager::insertFollowsOfAnnouncers(const ZQList<ZQAnnouncer>& announcers, qint64 userId) {
  QList<ZQStatement> statements;
  for (const auto& a : announcers) {
    if (!a) continue;
    statements.append(ZQStatement(
        "insert or replace into Follow (fo_announcerId, fo_isFollow, fo_userId) values (?, 1, ?)", {a->aId, userId}));
  }
  if (statements.isEmpty()) return false;
  return dbOperation().transationModifyRecordBySqlStrs(statements);
}

}  // namespace zq
