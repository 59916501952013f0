// The play history, the collection table and the per-user like states.
#include "data/ZQDBManager.h"

#include "data/ZQDBOperation.h"
#include "data/ZQDBQueue.h"
#include "data/ZQDatabase.h"
#include "data/ZQDBRows.h"
#include "data/ZQResultSet.h"
#include "models/ZQBook.h"
#include "models/ZQCollection.h"
#include "models/ZQEntityType.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"

#include <algorithm>

namespace zq {

using namespace dbrows;

namespace {

// Keeps the play history, the collections and the likes in SQLite, and answers whether an audio is
// downloaded. Reads go through readOne, readList or firstInt, with historyFromRow and
// collectionFromRow turning rows into models. Both history and collection rows carry a record
// state: 0 for a row written on this device, 1 for a row saved from a received list, and -1 for a
// deleted row that is kept until a later delete removes it. Saving a received list first reads the
// rows whose update state is 1, so that this mark outlives the replacement of the row. Work that
// touches several rows or tables runs as one transaction.
std::shared_ptr<ZQPlayHistory> historyFromRow(const ZQResultSet& rs, bool withId) {
  auto h = std::make_shared<ZQPlayHistory>();
  // The single-row queries pass false and leave historyId at its default, so only histories from
  // the list queries can be used where the row id matters.
  if (withId) h->historyId = rs.longLongForColumn("h_id");
  h->entityId = rs.longLongForColumn("h_entityId");
  h->entityType = rs.longLongForColumn("h_entityType");
  h->title = rs.stringForColumn("h_title");
  h->cover = rs.stringForColumn("h_cover");
  h->announcer = rs.stringForColumn("h_announcer");
  h->author = rs.stringForColumn("h_author");
  h->audioCount = rs.longLongForColumn("h_countAudio");
  h->audioId = rs.longLongForColumn("h_audioId");
  h->audioIndex = rs.longLongForColumn("h_audioIndex");
  h->progress = rs.doubleForColumn("h_playProgress");
  h->entityState = rs.longLongForColumn("h_entityState");
  h->updateState = rs.longLongForColumn("h_updateState");
  h->updateTime = rs.doubleForColumn("h_updateTime");
  h->enterType = rs.longLongForColumn("h_playEnterType");
  h->source = rs.longLongForColumn("h_source");
  h->playSeconds = rs.doubleForColumn("h_playSeconds");
  return h;
}

// The columns of a collection read, in the order collectionFromRow reads them by position.
#define ZQ_COLLECTION_COLUMNS                                                                         \
  "select c_id, c_entityId, c_entityType, c_title, c_cover, c_hot, c_announcer, c_author, "           \
  "c_countAudio, c_entityState, c_updateState, c_updateTime, c_source, c_recordState, "               \
  "c_listenCollect_id, c_version, c_payType, c_strategy from Collection "
// The values count from 0 in step with the select list above: c_id is 0, c_title is 3, c_strategy
// is 17. A column added in the middle must go to the same place in both, or each field after it is
// filled from its neighbour's column.
enum CollectionColumn {
  kCollectionId,
  kCollectionEntityId,
  kCollectionEntityType,
  kCollectionTitle,
  kCollectionCover,
  kCollectionHot,
  kCollectionAnnouncer,
  kCollectionAuthor,
  kCollectionCountAudio,
  kCollectionEntityState,
  kCollectionUpdateState,
  kCollectionUpdateTime,
  kCollectionSource,
  kCollectionRecordState,
  kCollectionListenCollectId,
  kCollectionVersion,
  kCollectionPayType,
  kCollectionStrategy,
};

// Works only on a result set selected with ZQ_COLLECTION_COLUMNS; a "select *" would follow the
// order of the table instead. c_countComment is not in that list, so commentCount keeps its
// default in a collection read back.
std::shared_ptr<ZQCollection> collectionFromRow(const ZQResultSet& rs) {
  auto c = std::make_shared<ZQCollection>();
  c->collectId = rs.longLongForColumn(kCollectionId);
  c->entityId = rs.longLongForColumn(kCollectionEntityId);
  c->entityType = rs.longLongForColumn(kCollectionEntityType);
  c->title = rs.stringForColumn(kCollectionTitle);
  // The table holds only the joined title. Both parts are worked out again on each read, and
  // collectionRow writes c.title alone, so a change made just to entityTitle or entityDesc is not
  // stored.
  c->entityTitle = ZQCollection::getEntityTitleWithUnionTitle(c->title);
  c->entityDesc = ZQCollection::getEntityDesWithUnionTittle(c->title);
  c->cover = rs.stringForColumn(kCollectionCover);
  c->hot = rs.longLongForColumn(kCollectionHot);
  c->announcer = rs.stringForColumn(kCollectionAnnouncer);
  c->author = rs.stringForColumn(kCollectionAuthor);
  c->audioCount = rs.longLongForColumn(kCollectionCountAudio);
  c->entityState = rs.longLongForColumn(kCollectionEntityState);
  c->updateState = rs.longLongForColumn(kCollectionUpdateState);
  c->updateTime = rs.doubleForColumn(kCollectionUpdateTime);
  c->source = rs.longLongForColumn(kCollectionSource);
  c->stateType = rs.longLongForColumn(kCollectionRecordState);
  c->belongListenCollectionId = rs.longLongForColumn(kCollectionListenCollectId);
  c->c_version = rs.stringForColumn(kCollectionVersion);
  c->payType = rs.longLongForColumn(kCollectionPayType);
  c->strategy = rs.longLongForColumn(kCollectionStrategy);
  return c;
}

// Insert or replace of a collection row; `id` null lets the row take a new id.
ZQStatement collectionRow(const ZQCollection& c, const QVariant& id, qint64 countComment, qint64 recordState,
                          qint64 updateState, double updateTime) {
  // The values follow the column list of the statement and not the order of the parameters:
  // updateState is bound before recordState, although the signature has them the other way round.
  // All are plain integers, so a swap would compile and store the wrong states. The comment count,
  // both states and the time come from the caller, and the fields of the same meaning in `c` are
  // ignored.
  return ZQStatement(
      "insert or replace into Collection (c_id, c_entityId, c_entityType, c_cover, c_title, c_hot, "
      "c_entityState, c_announcer, c_author, c_countAudio, c_countComment, c_updateState, c_recordState, "
      "c_source, c_updateTime, c_listenCollect_id, c_version, c_payType, c_strategy) "
      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {id, c.entityId, c.entityType, textOrNull(c.cover), textOrNull(c.title), c.hot, c.entityState,
       textOrNull(c.announcer), textOrNull(c.author), c.audioCount, countComment, updateState, recordState,
       c.source, updateTime, c.belongListenCollectionId, textOrNull(c.c_version), c.payType, c.strategy});
}

}  // namespace

// ---- Play history ----

bool ZQDBManager::saveLastPlayAudio(const ZQPlayItem& item) {
  // Writes the history row of the item being played. The descriptive columns come from the book or
  // programme the item belongs to, the position from the item itself. An entity type other than
  // these two returns false with nothing written.
  const double now = nowSeconds();
  qint64 entityId = 0;
  QVariant cover, title, announcer, author;
  qint64 entityState = 0, countAudio = 0, source = 0;
  if (item.entityType == ZQPlayerEntityBook) {
    // The cast gives null when the owner is missing or is not a book, even if entityType says so.
    // Without this check the next lines would dereference null.
    const auto book = std::dynamic_pointer_cast<ZQBook>(item.belong());
    if (!book) return false;
    entityId = book->bId;
    cover = textOrNull(book->storedCover());
    title = textOrNull(book->name);
    entityState = book->state;
    announcer = textOrNull(book->announcer);
    author = textOrNull(book->author);
    countAudio = book->sections;
    source = 1;
  } else if (item.entityType == ZQPlayerEntityProgramme) {
    // Same guard as for books. entityState is not set in this branch, so a programme is stored
    // with state 0.
    const auto programme = std::dynamic_pointer_cast<ZQProgramme>(item.belong());
    if (!programme) return false;
    entityId = programme->pId;
    cover = textOrNull(programme->cover);
    title = textOrNull(programme->name);
    announcer = textOrNull(programme->announcer);
    author = textOrNull(programme->nickName);
    countAudio = programme->sections;
    source = programme->sourceType;
  } else {
    return false;
  }
  // A row in state -1 is not found, so its total starts again.
  const auto previous = queryPlayHistoryDataWithEntityId(entityId, item.entityType);
  // The item's seconds are added to the stored total: 120 stored and 30 played give 150. The old
  // row has to be read before the write below, which replaces it. Saving the same item twice
  // without resetting playSeconds counts those seconds twice.
  const double total = (previous ? previous->playSeconds : 0) + item.playSeconds;
  // Both states are written as literal 0, so the row counts as a local change that is not yet
  // synchronised, and its update mark is cleared. h_id is left out, which lets the database choose
  // it; savePlayHistorys has to allow for such ids.
  return dbOperation().modifyRecordBySqlString(ZQStatement(
      "insert or replace into HistoryPlay (h_entityId, h_entityType, h_cover, h_title, h_entityState, "
      "h_announcer, h_author, h_countAudio, h_audioId, h_audioIndex, h_playProgress, h_playEnterType, "
      "h_recordState, h_updateState, h_source, h_updateTime, h_playSeconds) "
      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)",
      {entityId, item.entityType, cover, title, entityState, announcer, author, countAudio, item.pId, item.section,
       item.currentTime, item.enterType, source, now, total}));
}

// Makes the received list the synchronised part of the history. Rows in state 1 or -1 are dropped,
// while rows in state 0 stay unless the list brings the same entity. An empty list therefore still
// clears everything except the local changes.
bool ZQDBManager::savePlayHistorys(const ZQList<ZQPlayHistory>& histories) {
  // Has to be read before the statements run, because the first of them deletes synchronised rows
  // together with their marks.
  const ZQList<ZQPlayHistory> marked = queryUserPlayHistorysWithUpdateState(1);
  QList<ZQStatement> statements{ZQStatement("delete from HistoryPlay where h_recordState != 0")};
  for (const auto& h : histories) {
    if (!h) continue;
    // The received values are the fallback. A marked local row of the same entity overrides both:
    // with 0 received and 1 stored, 1 is written, and the local play seconds are kept too.
    qint64 updateState = h->updateState;
    double playSeconds = h->playSeconds;
    for (const auto& local : marked) {
      if (local->entityId == h->entityId && local->entityType == h->entityType) {
        updateState = local->updateState;
        playSeconds = local->playSeconds;
        break;
      }
    }
    // A row of this device took its id from the database; a received id may be the same
    // number. The pending row moves to a free id instead of being replaced by another book.
    statements.append(ZQStatement(
        "update HistoryPlay set h_id = (select max(h_id) from HistoryPlay) + 1 where h_id = ? and "
        "h_recordState = 0 and not (h_entityId = ? and h_entityType = ?)",
        {h->historyId, h->entityId, h->entityType}));
    // Must follow the update above, which frees the id. Say a local row of book A has id 7, the
    // highest id is 12, and book B arrives with id 7: A moves to 13, then B is inserted as 7. If
    // the id belongs to the same entity, the update skips it and this insert replaces the row. The
    // literal 1 is the record state.
    statements.append(ZQStatement(
        "insert or replace into HistoryPlay (h_id, h_entityId, h_entityType, h_cover, h_title, h_entityState, "
        "h_announcer, h_author, h_countAudio, h_audioId, h_audioIndex, h_playProgress, h_playEnterType, "
        "h_recordState, h_updateState, h_source, h_updateTime, h_playSeconds) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)",
        {h->historyId, h->entityId, h->entityType, textOrNull(h->cover), textOrNull(h->title), h->entityState,
         textOrNull(h->announcer), textOrNull(h->author), h->audioCount, h->audioId, h->audioIndex, h->progress,
         h->enterType, updateState, h->source, h->updateTime, playSeconds}));
  }
  // The delete and the inserts succeed or fail together, so a failure halfway does not leave the
  // history emptied.
  return dbOperation().transationModifyRecordBySqlStrs(statements);
}

// Equal times are settled by the higher h_id, which keeps the answer stable. Rows marked as
// deleted are passed over.
std::shared_ptr<ZQPlayHistory> ZQDBManager::queryLastPlayHistoryData() {
  return readOne<ZQPlayHistory>(
      dbOperation(),
      ZQStatement("select * from HistoryPlay where h_recordState != -1 order by h_updateTime desc, h_id desc limit 1"),
      [](const ZQResultSet& rs) { return historyFromRow(rs, false); });
}

// A row marked as deleted counts as absent here, and saveLastPlayAudio relies on that when it adds
// up the play time.
std::shared_ptr<ZQPlayHistory> ZQDBManager::queryPlayHistoryDataWithEntityId(qint64 entityId, qint64 entityType) {
  return readOne<ZQPlayHistory>(dbOperation(),
                                ZQStatement("select * from HistoryPlay where h_entityId = ? and h_entityType = ? "
                                            "and h_recordState != -1",
                                            {entityId, entityType}),
                                [](const ZQResultSet& rs) { return historyFromRow(rs, false); });
}

ZQList<ZQPlayHistory> ZQDBManager::queryUserPlayHistorysWithRecordCount(qint64 count) {
  // SQLite reads a negative limit as no limit at all. The clamp turns a count of -1 into an empty
  // list instead of the whole table.
  return readList<ZQPlayHistory>(
      dbOperation(),
      ZQStatement("select * from HistoryPlay where h_recordState != -1 order by h_updateTime desc, h_id desc limit ?",
                  {qMax<qint64>(count, 0)}),
      [](const ZQResultSet& rs) { return historyFromRow(rs, true); });
}

// Matches the state exactly, so unlike the other list reads it can return deletions when given -1.
// At most the 50 newest rows come back.
ZQList<ZQPlayHistory> ZQDBManager::queryUserPlayHistorysWithRecordState(qint64 recordState) {
  return readList<ZQPlayHistory>(
      dbOperation(),
      ZQStatement("select * from HistoryPlay where h_recordState = ? order by h_updateTime desc, h_id desc limit 50",
                  {recordState}),
      [](const ZQResultSet& rs) { return historyFromRow(rs, true); });
}

// Does not look at the record state, so rows marked as deleted can be among the results.
ZQList<ZQPlayHistory> ZQDBManager::queryUserPlayHistorysWithUpdateState(qint64 updateState) {
  return readList<ZQPlayHistory>(
      dbOperation(),
      ZQStatement("select * from HistoryPlay where h_updateState = ? order by h_updateTime desc, h_id desc limit 50",
                  {updateState}),
      [](const ZQResultSet& rs) { return historyFromRow(rs, true); });
}

// A row in state 1 is kept as -1 with a fresh time, so that the deletion itself can still be
// listed by record state. A row in state 0 is removed outright. The two conditions exclude each
// other, so the second statement cannot remove what the first has just marked, and a row already
// at -1 keeps its time.
bool ZQDBManager::deleteHistoryWithEntityId(qint64 entityId, qint64 entityType) {
  return dbOperation().transationModifyRecordBySqlStrs({
      ZQStatement("update HistoryPlay set h_recordState = -1, h_updateTime = ? where h_entityId = ? and "
                  "h_entityType = ? and h_recordState = 1",
                  {nowSeconds(), entityId, entityType}),
      ZQStatement("delete from HistoryPlay where h_entityId = ? and h_entityType = ? and h_recordState = 0",
                  {entityId, entityType}),
  });
}

bool ZQDBManager::batchDeleteHistoryWithRecordState(qint64 recordState) {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("delete from HistoryPlay where h_recordState = ?", {recordState}));
}

// Removes rows only if they are still as they were when read. If a row was read with time 1000 and
// the audio was played again at 1010, neither the time nor the row matches, and the newer change
// stays. The histories must therefore carry the updateTime they were read with.
bool ZQDBManager::deleteSentHistorys(const ZQList<ZQPlayHistory>& sent, qint64 recordState) {
  QList<ZQStatement> statements;
  for (const auto& h : sent) {
    if (!h) continue;
    statements.append(ZQStatement("delete from HistoryPlay where h_entityId = ? and h_entityType = ? and "
                                  "h_recordState = ? and h_updateTime = ?",
                                  {h->entityId, h->entityType, recordState, h->updateTime}));
  }
  // An empty list, or one holding only nulls, counts as success and does not reach the database.
  if (statements.isEmpty()) return true;
  return dbOperation().transationModifyRecordBySqlStrs(statements);
}

// Has no condition on the state, so local changes and marked deletions go as well.
bool ZQDBManager::deleteAlLocallHistoryData() {
  return dbOperation().modifyRecordBySqlString(ZQStatement("delete from HistoryPlay"));
}

// Leaves h_updateTime alone, so the entry keeps its place in the lists, and deleteSentHistorys
// still recognises it.
bool ZQDBManager::updateHistoryEnterType(qint64 enterType, qint64 entityId, qint64 entityType) {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("update HistoryPlay set h_playEnterType = ? where h_entityId = ? and h_entityType = ?",
                  {enterType, entityId, entityType}));
}

// Clears the update mark of an entity in the history and in the collections, and takes one off the
// counter of the listenCollection it belongs to. The two reads come first, and all writes then
// share one transaction so that marks and counter change together.
void ZQDBManager::refreshBookUpdateStateWithEntityId(qint64 entityId, qint64 entityType) {
  QList<ZQStatement> statements{
      ZQStatement("update HistoryPlay set h_updateState = 0 where h_entityId = ? and h_entityType = ?",
                  {entityId, entityType}),
      ZQStatement("update Collection set c_updateState = 0 where c_entityId = ? and c_entityType = ?",
                  {entityId, entityType}),
  };
  // Becomes 0 if the entity is not collected or belongs to no listenCollection; then only the two
  // marks are cleared.
  const qint64 listenCollectionId =
      firstInt(dbOperation(), ZQStatement("select c_listenCollect_id from Collection where c_entityId = ? and "
                                          "c_entityType = ?",
                                          {entityId, entityType}))
          .value_or(0);
  if (listenCollectionId > 0) {
    const qint64 count =
        firstInt(dbOperation(),
                 ZQStatement("select lc_updateCount from listenCollection where lc_id = ?", {listenCollectionId}))
            .value_or(0);
    // A counter of 3 becomes 2, and one of 0 stays 0 instead of going negative.
    statements.append(ZQStatement("update listenCollection set lc_updateCount = ? where lc_id = ?",
                                  {qMax<qint64>(count - 1, 0), listenCollectionId}));
  }
  dbOperation().transationModifyRecordBySqlStrs(statements);
}

// Only the presence of a row matters: the query selects the constant 1, and a Download row in any
// state but 4 does not count.
bool ZQDBManager::checkAudioIsLocal(qint64 entityId, qint64 entityType, qint64 audioId) {
  return firstInt(dbOperation(), ZQStatement("select 1 from Download where d_entityId = ? and d_entityType = ? "
                                             "and d_audioId = ? and d_downloadState = 4 limit 1",
                                             {entityId, entityType, audioId}))
      .has_value();
}

// ---- Collections ----

bool ZQDBManager::saveCollection(const ZQCollection& collection) {
  // A collection saved here is a local change: record state 0, the current time in place of
  // collection.updateTime, and a null id so that the database assigns one.
  return dbOperation().modifyRecordBySqlString(collectionRow(collection, QVariant(), collection.commentCount, 0,
                                                             collection.updateState, nowSeconds()));
}

// Stores a received list as synchronised rows, then brings the update counters of the affected
// listenCollections in line. Unlike savePlayHistorys it deletes nothing beforehand, so rows that
// are not in the list stay.
bool ZQDBManager::saveCollections(const ZQList<ZQCollection>& collections) {
  // Also true for an empty list, so a call with nothing to store succeeds even when there is no
  // queue.
  if (std::none_of(collections.begin(), collections.end(), [](const auto& c) { return bool(c); })) return true;
  // Read before the transaction, since the rows written there replace the ones that hold the
  // marks.
  const ZQList<ZQCollection> marked = queryUserCollectionWithUpdateState(1);
  ZQDBQueue* queue = dbOperation().dbUpdateQueue();
  if (!queue) return false;
  QList<qint64> recount;
  // Each row is written as soon as its statement is made: a download of thousands, made
  // whole first, would be walked three times (made, written, freed) through far more
  // memory than the processor keeps at hand.
  const bool saved = queue->inTransaction([&](ZQDatabase& conn, bool& rollback) {
    for (const auto& c : collections) {
      if (!c) continue;
      // Each listenCollection is noted once: marked rows in 5, 5 and 9 give the list 5, 9 and thus
      // two counter updates.
      if (c->updateState != 0 && !recount.contains(c->belongListenCollectionId)) {
        recount.append(c->belongListenCollectionId);
      }
      qint64 updateState = c->updateState;
      // A mark set on this device wins over the received state, so a received 0 does not clear a
      // stored 1.
      for (const auto& local : marked) {
        if (local->entityId == c->entityId && local->entityType == c->entityType) {
          updateState = local->updateState;
          break;
        }
      }
      // The received id and time are kept, the record state is 1 and the comment count is stored
      // as 0. The first failing row asks for a rollback, which takes back the rows already written
      // by this call. The return leaves only the lambda.
      if (!conn.executeUpdate(collectionRow(*c, c->collectId, 0, 1, updateState, c->updateTime))) {
        rollback = true;
        return;
      }
    }
  });
  if (!saved) return false;
  if (recount.isEmpty()) return true;
  QList<ZQStatement> counts;
  for (qint64 id : recount) {
    // Runs after the transaction, so the new rows are counted. Counting in the table rather than
    // in the list also includes marked rows that were not received this time. Only state 1 counts,
    // though any state other than 0 leads to a recount.
    const qint64 count =
        firstInt(dbOperation(), ZQStatement("select count(*) from Collection where c_listenCollect_id = ? and "
                                            "c_updateState = 1",
                                            {id}))
            .value_or(0);
    counts.append(ZQStatement("update listenCollection set lc_updateCount = ? where lc_id = ?", {count, id}));
  }
  // This is a second transaction: a false from here means that the counters were not updated,
  // while the collections are already stored.
  return dbOperation().transationModifyRecordBySqlStrs(counts);
}

// Changes the state only. c_updateTime stays, so the collection keeps its place in the lists.
bool ZQDBManager::updateCollectionToRecordState(qint64 recordState, qint64 entityId, qint64 entityType) {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("update Collection set c_recordState = ? where c_entityId = ? and c_entityType = ?",
                  {recordState, entityId, entityType}));
}

// Leaves out deleted rows and those with an update state of 2 or more. checkBookIsCollection uses
// the same two conditions; change them together, or a book could be listed and yet reported as not
// collected.
ZQList<ZQCollection> ZQDBManager::queryUserCollections() {
  return readList<ZQCollection>(dbOperation(),
                                ZQStatement(ZQ_COLLECTION_COLUMNS "where c_recordState != -1 and "
                                            "c_updateState < 2 order by c_updateTime desc, c_id desc limit 2000"),
                                collectionFromRow);
}

// The state is matched exactly, so -1 returns the marked deletions.
ZQList<ZQCollection> ZQDBManager::queryUserCollectionsWithRecordState(qint64 recordState) {
  return readList<ZQCollection>(dbOperation(),
                                ZQStatement(ZQ_COLLECTION_COLUMNS "where c_recordState = ? and "
                                            "c_updateState < 2 order by c_updateTime desc, c_id desc limit 2000",
                                            {recordState}),
                                collectionFromRow);
}

// Has no limit, because saveCollections needs every marked row to carry its mark over. Deleted
// rows are included.
ZQList<ZQCollection> ZQDBManager::queryUserCollectionWithUpdateState(qint64 updateState) {
  return readList<ZQCollection>(
      dbOperation(), ZQStatement(ZQ_COLLECTION_COLUMNS "where c_updateState = ? order by c_updateTime desc, c_id desc",
                                 {updateState}),
      collectionFromRow);
}

// Filters on no state at all: a collection marked as deleted is returned too, and a caller that
// cares must look at stateType.
std::shared_ptr<ZQCollection> ZQDBManager::queryCollectionDataWithEntityId(qint64 entityId, qint64 entityType) {
  return readOne<ZQCollection>(
      dbOperation(),
      ZQStatement(ZQ_COLLECTION_COLUMNS "where c_entityId = ? and c_entityType = ?", {entityId, entityType}),
      collectionFromRow);
}

// The id is compared with c_id, the collection row's own id, and not with c_listenCollect_id.
ZQList<ZQCollection> ZQDBManager::queryUserCollectionWithoutDeleteWithCollectionID(qint64 collectId) {
  return readList<ZQCollection>(dbOperation(),
                                ZQStatement(ZQ_COLLECTION_COLUMNS "where c_id = ? and c_recordState != -1 and "
                                            "c_updateState < 2 order by c_updateTime desc, c_id desc limit 50",
                                            {collectId}),
                                collectionFromRow);
}

bool ZQDBManager::checkBookIsCollection(qint64 bookId) {
  return firstInt(dbOperation(), ZQStatement("select 1 from Collection where c_entityId = ? and c_entityType = 4 "
                                             "and c_recordState != -1 and c_updateState < 2 limit 1",
                                             {bookId}))
      .has_value();
}

bool ZQDBManager::deleteCollectWithEntityId(qint64 entityId, qint64 entityType) {
  // When there is no row, the default of 1 leads to the update below, which then matches nothing.
  const qint64 state = firstInt(dbOperation(), ZQStatement("select c_recordState from Collection where "
                                                           "c_entityId = ? and c_entityType = ?",
                                                           {entityId, entityType}))
                           .value_or(1);
  // A synchronised row is only marked, with a new time, so that the deletion can be found later by
  // its state. A row in any other state, such as 0 for one saved on this device, is removed at
  // once.
  if (state == 1) {
    return dbOperation().modifyRecordBySqlString(
        ZQStatement("update Collection set c_recordState = -1, c_updateTime = ? where c_entityId = ? and "
                    "c_entityType = ?",
                    {nowSeconds(), entityId, entityType}));
  }
  return deleteRecordDeleteCollectWithEntityId(entityId, entityType);
}

// Removes the row whatever its state and leaves no trace of the deletion;
// deleteCollectWithEntityId is the call that keeps one.
bool ZQDBManager::deleteRecordDeleteCollectWithEntityId(qint64 entityId, qint64 entityType) {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("delete from Collection where c_entityId = ? and c_entityType = ?", {entityId, entityType}));
}

bool ZQDBManager::batchDeleteCollectWithRecordState(qint64 recordState) {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("delete from Collection where c_recordState = ?", {recordState}));
}

// ---- Likes ----

bool ZQDBManager::insertLikeOfEntityWithId(qint64 entityId, qint64 entityType, qint64 like) {
  if (entityId == 0) return false;
  // Taking a like back is stored as a row with 0 and not as a delete. The table name is quoted
  // because LIKE is also an SQL keyword.
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("insert or replace into \"Like\" (lk_entityId, lk_entityType, lk_isLike, lk_userId) values (?, ?, ?, ?)",
                  {entityId, entityType, like, activeUserId()}));
}

bool ZQDBManager::checkEntityIsLikeWithId(qint64 entityId, qint64 entityType) {
  if (entityId == 0) return false;
  // A missing row and a stored 0 both read as not liked. The answer holds for the user who is
  // active at the time of the call.
  return firstInt(dbOperation(), ZQStatement("select lk_isLike from \"Like\" where lk_entityId = ? and "
                                             "lk_entityType = ? and lk_userId = ?",
                                             {entityId, entityType, activeUserId()}))
             .value_or(0) != 0;
}

}  // namespace zq
