/*
 * Keeps listen collections and their items in two local tables, listenCollection and Collection,
 * and exchanges them with the service. Item changes are written as pending or deleted rows first
 * and then uploaded; the reply settles those rows, and a failed upload leaves them in that state.
 * Folder lists and items fetched from the service replace stored rows but pass over changes of the
 * user's own folders that are not confirmed yet. Reply handlers run only while the user who
 * started the request is still active, so a late reply has no effect after a change of user.
 */
#include "social/ZQListenCollectionManager.h"

#include <QHash>
#include <QSet>

#include "API/ZQCreateFolderApi.h"
#include "API/ZQDeleteFolderApi.h"
#include "API/ZQFolderDetailApi.h"
#include "API/ZQFolderEntitiesApi.h"
#include "API/ZQSynCollectionToServerApi.h"
#include "API/ZQUserCollectionFoldersApi.h"
#include "API/ZQUserCreateFoldersApi.h"
#include "base/Date.h"
#include "base/Saturated.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBRows.h"
#include "models/ReplyReading.h"
#include "models/ZQCollection.h"
#include "models/ZQListenCollection.h"
#include "models/ZQListenCollectionDetail.h"
#include "models/ZQUser.h"
#include "social/ZQCollectionRows.h"
#include "API/ZQRunSignedApi.h"
#include "social/ZQUserCollectionSync.h"

namespace zq {

using namespace dbrows;

namespace {

const QString kDefaultCollectionName = QStringLiteral("我喜欢的书籍（默认收藏）");

ZQDBOperation& db() { return ZQDBManager::shareDBManager().dbOperation(); }

// Switches for two columns that folderFromRow may leave out. A column left out keeps the member's
// default, 0 or an empty name, so an object read that way does not tell what the row holds: a
// stored lc_updateCount of 3 reads as 0.
struct RowReading {
  bool updateCount = true;
  bool nickName = true;
};

std::shared_ptr<ZQListenCollection> folderFromRow(const ZQResultSet& rs, RowReading reading) {
  auto c = std::make_shared<ZQListenCollection>();
  c->collectionName = rs.stringForColumn("lc_name");
  c->folderId = rs.longLongForColumn("lc_id");
  c->collectFolderId = rs.longLongForColumn("lc_collectFolderId");
  c->collectionCover = rs.stringForColumn("lc_cover");
  c->updateTime = rs.doubleForColumn("lc_updateTime");
  c->collectFolderTime = rs.doubleForColumn("lc_collectFolderTime");
  c->entityUpdateTime = rs.doubleForColumn("lc_entityUpdateTime");
  c->itemsCount = rs.longLongForColumn("lc_itemsCount");
  c->collectedCount = rs.longLongForColumn("lc_collectedCount");
  c->colectionType = rs.longLongForColumn("lc_type");
  c->commentCount = rs.longLongForColumn("lc_commentCount");
  if (reading.updateCount) c->updateCount = rs.longLongForColumn("lc_updateCount");
  c->lc_state = rs.longLongForColumn("lc_state");
  c->backFolderType = rs.longLongForColumn("lc_backFolderType");
  c->authorId = rs.longLongForColumn("lc_userId");
  if (reading.nickName) c->nickName = rs.stringForColumn("lc_nickName");
  return c;
}

ZQList<ZQListenCollection> folders(const ZQStatement& query, RowReading reading = {}) {
  return readList<ZQListenCollection>(db(), query,
                                      [reading](const ZQResultSet& rs) { return folderFromRow(rs, reading); });
}

// The manager's own constant queries only.
ZQList<ZQListenCollection> getFoldersFromLocalWithQuerySql(const ZQStatement& query) {
  return folders(query, {true, false});
}

// c_title holds one joined title, from which the entity title and the description are both taken.
// c_recordState is not copied to the object, so whether an item is pending has to be asked of the
// table, as getAllItemsInListenCollection does.
std::shared_ptr<ZQCollection> itemFromRow(const ZQResultSet& rs) {
  auto c = std::make_shared<ZQCollection>();
  c->collectId = rs.longLongForColumn("c_id");
  c->entityId = rs.longLongForColumn("c_entityId");
  c->entityType = rs.longLongForColumn("c_entityType");
  c->title = rs.stringForColumn("c_title");
  c->setEntityTitle(ZQCollection::getEntityTitleWithUnionTitle(c->title));
  c->setEntityDesc(ZQCollection::getEntityDesWithUnionTittle(c->title));
  c->cover = rs.stringForColumn("c_cover");
  c->hot = rs.longLongForColumn("c_hot");
  c->announcer = rs.stringForColumn("c_announcer");
  c->author = rs.stringForColumn("c_author");
  c->audioCount = rs.longLongForColumn("c_countAudio");
  c->entityState = rs.longLongForColumn("c_entityState");
  c->updateState = rs.longLongForColumn("c_updateState");
  c->updateTime = rs.doubleForColumn("c_updateTime");
  c->source = rs.longLongForColumn("c_source");
  c->belongListenCollectionId = rs.longLongForColumn("c_listenCollect_id");
  c->payType = rs.longLongForColumn("c_payType");
  c->strategy = rs.longLongForColumn("c_strategy");
  return c;
}

qint64 count(const ZQStatement& query) { return firstInt(db(), query).value_or(0); }

QString joinedIds(const QList<qint64>& ids) {
  QStringList parts;
  for (qint64 id : ids) parts.append(QString::number(id));
  return parts.join(QLatin1Char(','));
}

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Sends one upload list for the active user; `done` runs on the main thread with the
// outcome, only while that user is still active.
void upload(const QString& list, std::function<void(ZQRequest&)> success, std::function<void(ZQRequest&)> failure) {
  // The user is taken before the request starts: the token goes out with it, and the handlers
  // check the same user again on the reply. After a change of user neither handler runs, so no
  // caller may count on getting one of the two.
  const ZQRunOwner owner = ZQRunOwner::active();
  auto api = std::make_shared<ZQRunSignedApi<ZQSynCollectionToServerApi>>(QVariantMap{{QStringLiteral("list"), list}},
                                                                         owner.token);
  api->startWithProcessedCompletionBlockWithSuccess(
      [owner, success](ZQRequest& r) {
        if (owner.isActive() && success) success(r);
      },
      [owner, failure](ZQRequest& r) {
        if (owner.isActive() && failure) failure(r);
      });
}

// Starts a signed request of the active user whose reply reaches `success`/`failure`
// only while that user is still active.
template <class Api>
void startOwned(QVariantMap params, std::function<void(ZQRequest&, const ZQRunOwner&)> success,
                std::function<void(ZQRequest&)> failure) {
  // Works as upload() does, but also hands `owner` to the success handler, which can then compare
  // and store under the user who asked instead of looking up the active user again.
  const ZQRunOwner owner = ZQRunOwner::active();
  auto api = std::make_shared<ZQRunSignedApi<Api>>(std::move(params), owner.token);
  api->startWithProcessedCompletionBlockWithSuccess(
      [owner, success](ZQRequest& r) {
        if (owner.isActive() && success) success(r, owner);
      },
      [owner, failure](ZQRequest& r) {
        if (owner.isActive() && failure) failure(r);
      });
}

// A reply without JSON becomes a null value, and toObject() turns that into an empty object, so
// the handlers that read fields need no check of their own.
QJsonValue replyOf(const ZQRequest& r) { return r.responseJSONObject().value_or(QJsonValue()); }

// Replaces the whole row when its key is already stored, so `c` must carry every value and not
// only the changed ones. `updateCount` is passed apart from `c` because saveListenCollectionList
// adds a kept local count to it. The sixteen values are bound by position: a new column must be
// added at the same place in the column list, the placeholders and the values, and read in
// folderFromRow.
ZQStatement folderRow(const ZQListenCollection& c, qint64 updateCount) {
  return ZQStatement(
      "insert or replace into listenCollection (lc_name, lc_id, lc_collectFolderId, lc_cover, lc_updateTime, "
      "lc_collectFolderTime, lc_entityUpdateTime, lc_itemsCount, lc_collectedCount, lc_type, lc_commentCount, "
      "lc_updateCount, lc_state, lc_userId, lc_backFolderType, lc_nickName) "
      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {textOrEmpty(c.collectionName), c.folderId, c.collectFolderId, textOrEmpty(c.collectionCover), c.updateTime,
       c.collectFolderTime, c.entityUpdateTime, c.itemsCount, c.collectedCount, c.colectionType, c.commentCount,
       updateCount, c.lc_state, c.authorId, c.backFolderType, textOrEmpty(c.nickName)});
}

ZQList<ZQCollection> itemsOf(const ZQStatement& query) { return readList<ZQCollection>(db(), query, itemFromRow); }

}  // namespace

// ---- Reading collections ----

ZQList<ZQListenCollection> ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(qint64 type) {
  const RowReading reading{false, true};
  ZQList<ZQListenCollection> out;
  if (type == 1) {
    for (const auto& c : folders(ZQStatement("select * from listenCollection where lc_type = 1 and lc_state = 0 "
                                             "order by lc_id desc"),
                                 reading)) {
      // The default folder goes to the front and the others keep the descending id order: ids 9, 7
      // (default) and 4 come out as 7, 9, 4.
      if (c->backFolderType == 1) {
        out.prepend(c);
      } else {
        out.append(c);
      }
    }
    // Without any own folder, such as before login, a default folder with id 0 is made up in
    // memory and not stored. It stands for the items filed under folder 0, and it makes sure that
    // the list has a first entry for the lines below.
    if (out.isEmpty()) {
      auto d = std::make_shared<ZQListenCollection>();
      d->collectionName = kDefaultCollectionName;
      d->collectionCover = QStringLiteral("");
      d->updateTime = nowSeconds();
      d->colectionType = 1;
      d->authorId = ZQUserManager::shareUserManager().activeUserId();
      d->backFolderType = 1;
      out.append(d);
    }
    // Only the first folder, the default one when there is one, gets its count and cover worked
    // out from the item rows; the others show what their own rows store. The count stops at 100.
    const auto& first = out.first();
    first->itemsCount = getItemsCountInListenCollection(first->folderId);
    first->collectionCover = getListenCollectionCoverWithId(first->folderId);
    return out;
  }
  // Collections without a server collect record (0) come first, latest collected first; those with
  // one follow by descending record id. Records 12, 0 and 30 therefore come out as 0, 30, 12.
  out = folders(ZQStatement("select * from listenCollection where lc_type = ? and lc_state = 0 and "
                            "lc_collectFolderId = 0 order by lc_collectFolderTime desc",
                            {type}),
                reading);
  out += folders(ZQStatement("select * from listenCollection where lc_type = ? and lc_state = 0 and "
                             "lc_collectFolderId > 0 order by lc_collectFolderId desc",
                             {type}),
                 reading);
  return out;
}

void ZQListenCollectionManager::getListenCollectionsFromLocalWithType(qint64 type, const ListBlock& completeBlk) {
  const auto list = getAllListenCollectionsFromLocalWithType(type);
  if (completeBlk) completeBlk(list);
}

ZQList<ZQListenCollection> ZQListenCollectionManager::getAllListenCollectionsWithState(qint64 state) {
  return folders(ZQStatement("select * from listenCollection where lc_state = ? limit 100", {state}));
}

std::shared_ptr<ZQListenCollection> ZQListenCollectionManager::getFolderWithId(qint64 folderId) {
  const auto list = folders(ZQStatement("select * from listenCollection where lc_id = ? and lc_state = 0", {folderId}));
  return list.isEmpty() ? nullptr : list.first();
}

ZQList<ZQListenCollection> ZQListenCollectionManager::getAllListenCollections() {
  return folders(ZQStatement("select * from listenCollection where lc_state != -1"), {true, false});
}

bool ZQListenCollectionManager::isCollectedListenCollection(const ZQListenCollection& collection) {
  return firstInt(db(), ZQStatement("select 1 from listenCollection where lc_id = ? and lc_state = 0 limit 1",
                                    {collection.folderId}))
      .has_value();
}

// ---- Items, counts and covers ----

ZQList<ZQCollection> ZQListenCollectionManager::getAllItemsInListenCollection(const ZQListenCollection& collection) {
  return getAllItemsInListenCollection(collection.folderId, 2);
}

// For `recordState` 1 (synced), 0 (pending) or -1 (deleted) this returns the rows in that one
// state; 2 means all but the deleted ones, with the pending ones put first. Rows with
// c_updateState 2 or more are left out in both cases.
ZQList<ZQCollection> ZQListenCollectionManager::getAllItemsInListenCollection(qint64 folderId, qint64 recordState) {
  ZQList<ZQCollection> rows;
  if (recordState < 2) {
    rows = itemsOf(ZQStatement("select * from Collection where c_listenCollect_id = ? and c_recordState = ? and "
                               "c_updateState < 2 order by c_id desc, c_updateTime desc",
                               {folderId, recordState}));
  } else {
    rows = itemsOf(ZQStatement("select * from Collection where c_listenCollect_id = ? and c_recordState != -1 and "
                               "c_updateState < 2 order by c_id desc, c_updateTime desc",
                               {folderId}));
  }
  if (recordState < 2) return rows;
  // Pending ones first: the reader keeps the record state apart from the records.
  QSet<qint64> pendingIds;
  db().queryValuesBySqlString(ZQStatement("select c_id from Collection where c_listenCollect_id = ? and "
                                          "c_recordState = 0",
                                          {folderId}),
                              [&](ZQResultSet* rs) {
                                while (rs && rs->next()) pendingIds.insert(rs->longLongForColumn(0));
                              });
  ZQList<ZQCollection> pending;
  ZQList<ZQCollection> others;
  // Both lists keep the order of the query: with c_id 9, 8, 5 and 3, of which 8 and 3 are pending,
  // the result is 8, 3, 9, 5.
  for (const auto& row : rows) (pendingIds.contains(row->collectId) ? pending : others).append(row);
  return pending + others;
}

qint64 ZQListenCollectionManager::getAllItemsCountFromLocalInListenCollection(const ZQListenCollection& collection) {
  return count(ZQStatement("select count(*) from Collection where c_listenCollect_id = ? and c_recordState != -1 "
                           "and c_updateState < 2",
                           {collection.folderId}));
}

// The limit sits in the inner select, so counting stops at 100 rows: a folder of 250 items gives
// 100 here but 250 from getAllItemsCountFromLocalInListenCollection. On the outer select it would
// do nothing, since count(*) returns a single row.
qint64 ZQListenCollectionManager::getItemsCountInListenCollection(qint64 folderId) {
  return count(ZQStatement("select count(*) from (select 1 from Collection where c_listenCollect_id = ? and "
                           "c_recordState != -1 and c_updateState < 2 limit 100)",
                           {folderId}));
}

qint64 ZQListenCollectionManager::getUpdateCountInListenCollection(qint64 folderId) {
  return count(ZQStatement("select count(*) from (select 1 from Collection where c_listenCollect_id = ? and "
                           "c_updateState = 1 and c_recordState != -1 limit 100)",
                           {folderId}));
}

// Takes the cover of the synced item with the lowest c_id, and only without such an item that of
// the pending one with the earliest c_updateTime. An empty folder gives an empty string.
QString ZQListenCollectionManager::getListenCollectionCoverWithId(qint64 folderId) {
  QString cover;
  bool found = false;
  // `found` is kept apart from `cover`: a synced item whose cover is null still ends the search
  // with an empty cover and does not fall through to the pending items.
  const auto read = [&](ZQResultSet* rs) {
    if (rs && rs->next()) {
      found = true;
      cover = rs->columnIsNull(0) ? QStringLiteral("") : rs->stringForColumn(0);
    }
  };
  db().queryValuesBySqlString(ZQStatement("select c_cover from Collection where c_listenCollect_id = ? and "
                                          "c_recordState = 1 and c_updateState < 2 order by c_id asc limit 1",
                                          {folderId}),
                              read);
  if (!found) {
    db().queryValuesBySqlString(ZQStatement("select c_cover from Collection where c_listenCollect_id = ? and "
                                            "c_recordState = 0 and c_updateState < 2 order by c_updateTime asc "
                                            "limit 1",
                                            {folderId}),
                                read);
  }
  return found ? cover : QStringLiteral("");
}

// Works the cover out from the item rows as they are now, so it has to run after the items were
// written. A folder left without items gets an empty cover.
bool ZQListenCollectionManager::updateListenCollectionCoverWithId(qint64 folderId) {
  return db().modifyRecordBySqlString(ZQStatement("update listenCollection set lc_cover = ? where lc_id = ?",
                                                  {getListenCollectionCoverWithId(folderId), folderId}));
}

bool ZQListenCollectionManager::changeListenCollection(const ZQListenCollection& collection,
                                                       qint64 itemsCountWithNewCount) {
  return db().modifyRecordBySqlString(ZQStatement("update listenCollection set lc_itemsCount = ? where lc_id = ?",
                                                  {itemsCountWithNewCount, collection.folderId}));
}

bool ZQListenCollectionManager::updateListenCollectionModifyDateWithId(qint64 folderId) {
  return db().modifyRecordBySqlString(
      ZQStatement("update listenCollection set lc_updateTime = ? where lc_id = ?", {nowSeconds(), folderId}));
}

bool ZQListenCollectionManager::updateListenCollectionEntityUpdateTimeWithId(qint64 folderId) {
  return db().modifyRecordBySqlString(
      ZQStatement("update listenCollection set lc_entityUpdateTime = ? where lc_id = ?", {nowSeconds(), folderId}));
}

bool ZQListenCollectionManager::updateBookUpdateStateInFolderId(qint64 folderId, qint64 count) {
  return db().modifyRecordBySqlString(
      ZQStatement("update listenCollection set lc_updateCount = ? where lc_id = ?", {count, folderId}));
}

bool ZQListenCollectionManager::cleanUpdateCountForListenCollection(qint64 folderId) {
  return db().modifyRecordBySqlString(
      ZQStatement("update listenCollection set lc_updateCount = 0 where lc_id = ?", {folderId}));
}

// A folder never fetched has 0 here, so the difference is the whole time since 1970. A difference
// equal to the limit still counts as fresh.
bool ZQListenCollectionManager::isNeedGetListenCollectionsEntityListForServer(double entityUpdateTime) {
  return nowSeconds() - entityUpdateTime > kEntityListFreshSeconds;
}

// ---- Writes of many rows ----

bool ZQListenCollectionManager::updateDefaultCollectionsWithId(qint64 folderId) {
  // Moves the items of the local folder 0, whatever their record state, into the given folder;
  // their states stay as they are, so pending items still count as pending.
  return db().modifyRecordBySqlString(
      ZQStatement("update Collection set c_listenCollect_id = ? where c_listenCollect_id = 0", {folderId}));
}

// Replaces the stored live folders of one kind by `list`. The last entry decides the kind for the
// whole list, so own and collected folders must not be mixed. An empty list, or one whose last
// entry is null, returns true and leaves the table as it is.
bool ZQListenCollectionManager::saveListenCollectionList(const ZQList<ZQListenCollection>& list) {
  if (list.isEmpty() || !list.last()) return true;
  const qint64 kind = list.last()->colectionType;
  QList<ZQStatement> statements;
  // This is only queued. The queries below still see the old rows; run at once, the delete would
  // take away the update counts they collect.
  statements.append(ZQStatement("delete from listenCollection where lc_type = ? and lc_state = 0", {kind}));
  QHash<qint64, qint64> unseen;
  QSet<qint64> deleted;
  if (kind == 1) {
    for (const auto& c : getFoldersFromLocalWithQuerySql(
             ZQStatement("select * from listenCollection where lc_updateCount > 0 and lc_state = 0"))) {
      unseen.insert(c->folderId, c->updateCount);
    }
    // The service may still list a folder whose deletion it has not confirmed. Such ids are left
    // out below, because folderRow would replace the row in state -1 and bring the folder back.
    for (const auto& c :
         getFoldersFromLocalWithQuerySql(ZQStatement("select * from listenCollection where lc_state = -1"))) {
      deleted.insert(c->folderId);
    }
    QSet<qint64> listed;
    for (const auto& c : list) {
      if (c) listed.insert(c->folderId);
    }
    for (const auto& c : getFoldersFromLocalWithQuerySql(
             ZQStatement("select * from listenCollection where lc_type = 1 and lc_state = 0"))) {
      // The local default collection 0 is never on a server list: its items are the
      // anonymous account's, waiting to be filed under the server's default collection.
      if (c->folderId == 0 || listed.contains(c->folderId)) continue;
      // An own folder gone from the list loses its item rows too: with 0, 5 and 8 stored and only
      // 5 listed, the items of 8 go and those of 0 stay.
      statements.append(ZQStatement("delete from Collection where c_listenCollect_id = ?", {c->folderId}));
    }
  }
  for (const auto& c : list) {
    if (!c) continue;
    if (kind == 1 && deleted.contains(c->folderId)) continue;
    // The update count kept on this device survives the replacement: the converter of server lists
    // sets none, so 0 from the list and 3 from the old row give 3. Collected folders take the
    // count of the list alone.
    const qint64 extra = kind == 1 ? unseen.value(c->folderId, 0) : 0;
    statements.append(folderRow(*c, saturatedAdd(c->updateCount, extra)));
  }
  return db().transationModifyRecordBySqlStrs(statements);
}

// Only an own folder passes its items to deleteWithCollection, one by one; for a collected one
// just the folder row changes. The row itself stays with state -1, which hides it from the queries
// for live folders.
bool ZQListenCollectionManager::deleteOneListenCollection(const ZQListenCollection& collection) {
  if (collection.colectionType == 1) {
    for (const auto& item : getAllItemsInListenCollection(collection)) deleteWithCollection(item);
  }
  return db().modifyRecordBySqlString(
      ZQStatement("update listenCollection set lc_state = -1 where lc_id = ?", {collection.folderId}));
}

bool ZQListenCollectionManager::cleanListenCollectionTable() {
  return db().modifyRecordBySqlString(ZQStatement("delete from listenCollection"));
}

bool ZQListenCollectionManager::cleanCollectioinsTable() {
  return db().modifyRecordBySqlString(ZQStatement("delete from Collection"));
}

// Drops every folder and the items marked as deleted, and files the pending items under the local
// folder 0, which the made-up default folder of getAllListenCollectionsFromLocalWithType stands
// for. Synced items are not touched.
bool ZQListenCollectionManager::batchUpdateListenCollectionToDefault() {
  return db().transationModifyRecordBySqlStrs(
      {ZQStatement("delete from Collection where c_recordState = -1"),
       ZQStatement("update Collection set c_listenCollect_id = 0 where c_recordState = 0"),
       ZQStatement("delete from listenCollection")});
}

// ---- Single collection rows ----

bool ZQListenCollectionManager::addOneListenCollectionToLocal(const ZQListenCollection& collection) {
  return db().modifyRecordBySqlString(folderRow(collection, collection.updateCount));
}

bool ZQListenCollectionManager::deleteListenCollection(const ZQListenCollection& collection) {
  return removeListenCollections({collection.folderId});
}

bool ZQListenCollectionManager::deleteMarkListenCollection(const ZQListenCollection& collection) {
  return markListenCollectionsDeleted({collection.folderId});
}

// The first half of a deletion: folders and their items change to -1 together and keep their ids
// until the service has answered. removeListenCollections is the second half. No ids means no
// database work and true.
bool ZQListenCollectionManager::markListenCollectionsDeleted(const QList<qint64>& folderIds) {
  if (folderIds.isEmpty()) return true;
  QList<ZQStatement> statements;
  for (qint64 id : folderIds) {
    statements.append(ZQStatement("update listenCollection set lc_state = -1 where lc_id = ?", {id}));
    statements.append(ZQStatement("update Collection set c_recordState = -1 where c_listenCollect_id = ?", {id}));
  }
  return db().transationModifyRecordBySqlStrs(statements);
}

bool ZQListenCollectionManager::removeListenCollections(const QList<qint64>& folderIds) {
  if (folderIds.isEmpty()) return true;
  QList<ZQStatement> statements;
  for (qint64 id : folderIds) {
    statements.append(ZQStatement("delete from listenCollection where lc_id = ?", {id}));
    statements.append(ZQStatement("delete from Collection where c_listenCollect_id = ?", {id}));
  }
  return db().transationModifyRecordBySqlStrs(statements);
}

// ---- Uploads ----

void ZQListenCollectionManager::collectOneListenCollecion(const std::shared_ptr<ZQListenCollection>& collection,
                                                          bool toServerIsCollect, DoneBlock complete,
                                                          FailureBlock failure) {
  // A null collection ends here: nothing is sent and neither callback runs.
  if (!collection) return;
  // The caller's object is changed itself, not a copy: it has the new time, and type 2 when
  // collecting, before the service answers.
  collection->collectFolderTime = nowSeconds();
  QString list;
  if (toServerIsCollect) {
    list = QStringLiteral("{\"list\":[{\"srcType\":4,\"srcEntityId\":%1,\"opType\":0,\"srcUserId \":%2,"
                          "\"createTime\":\"%3\"}]}")
               .arg(collection->folderId)
               .arg(collection->authorId)
               .arg(formatSecondsToStringWithformat(kTimeFormat, collection->collectFolderTime));
    collection->colectionType = 2;
  } else {
    list = QStringLiteral("{\"list\":[{\"srcType\":4,\"srcEntityId\":%1,\"opType\":1}]}").arg(collection->folderId);
  }
  upload(
      list,
      [collection, toServerIsCollect, complete](ZQRequest&) {
        // The local rows change only after the service agreed, so a refusal leaves both tables as
        // they were. Taking a collection back also deletes the item rows filed under its id.
        if (toServerIsCollect) {
          addOneListenCollectionToLocal(*collection);
        } else {
          deleteListenCollection(*collection);
        }
        if (complete) complete();
      },
      [failure](ZQRequest& r) {
        if (failure) failure(r.error());
      });
}

void ZQListenCollectionManager::batchDeleteListenCollections(const ZQList<ZQListenCollection>& collections,
                                                             DoneBlock complete, FailureBlock failure) {
  QList<qint64> ids;
  for (const auto& c : collections) {
    if (c) ids.append(c->folderId);
  }
  // Marking comes first, so the folders leave the live lists at once. If the request fails or the
  // user changes, the rows stay at -1 and can be found with getAllListenCollectionsWithState(-1).
  markListenCollectionsDeleted(ids);
  startOwned<ZQDeleteFolderApi>(
      QVariantMap{{QStringLiteral("folderIds"), joinedIds(ids)}},
      [ids, complete](ZQRequest&, const ZQRunOwner&) {
        removeListenCollections(ids);
        if (complete) complete();
      },
      [failure](ZQRequest& r) {
        if (failure) failure(r.error());
      });
}

void ZQListenCollectionManager::batchDeleteCollection(const ZQList<ZQCollection>& items) {
  // Every removed row stays marked until the server accepted its removal: a row dropped at
  // once could never be sent again after a failed upload.
  collectionrows::markDeleted(items);
  // Taken after the rows were marked and before the upload, so the reply handler works from this
  // capture and not from `items`, which the caller still holds.
  const QList<ZQCarriedRow> carried = collectionrows::capture(items);
  for (const auto& item : items) {
    if (item) item->stateType = -1;
  }
  upload(ZQUserCollectionSync::buildCollectionToServerJsonParamWithArray(items),
         [carried](ZQRequest&) { collectionrows::removeUnchanged(carried); }, nullptr);
}

void ZQListenCollectionManager::batchAddCollection(const ZQList<ZQCollection>& items, qint64 toListenCollection) {
  const double now = nowSeconds();
  QList<ZQStatement> statements;
  for (const auto& item : items) {
    if (!item) continue;
    // The 0 among the placeholders is c_recordState: an added item starts as pending. It is the
    // twelfth of 18 columns, so 17 values are bound, eleven before it and six after. c_id is not
    // listed, so the item's collectId is not written.
    statements.append(ZQStatement(
        "insert or replace into Collection (c_entityId, c_entityType, c_cover, c_title, c_hot, c_entityState, "
        "c_announcer, c_author, c_countAudio, c_countComment, c_updateState, c_recordState, c_source, "
        "c_updateTime, c_listenCollect_id, c_version, c_payType, c_strategy) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)",
        {item->entityId, item->entityType, textOrNull(item->cover), textOrNull(item->title), item->hot,
         item->entityState, textOrNull(item->announcer), textOrNull(item->author), item->audioCount,
         item->commentCount, item->updateState, item->source, now, toListenCollection, textOrNull(item->c_version),
         item->payType, item->strategy}));
  }
  if (!statements.isEmpty()) db().transationModifyRecordBySqlStrs(statements);
  const QList<ZQCarriedRow> carried = collectionrows::capture(items);
  for (const auto& item : items) {
    if (!item) continue;
    item->stateType = 0;
    item->belongListenCollectionId = toListenCollection;
  }
  upload(ZQUserCollectionSync::buildCollectionToServerJsonParamWithArray(items),
         [carried](ZQRequest&) { collectionrows::markSynced(carried); }, nullptr);
  updateListenCollectionModifyDateWithId(toListenCollection);
}

void ZQListenCollectionManager::batchMoveCollection(const ZQList<ZQCollection>& items, qint64 fromFolder,
                                                    qint64 toFolder) {
  QList<ZQStatement> statements;
  for (const auto& item : items) {
    if (!item) continue;
    // An item is found by entity id and type, not by its folder: `fromFolder` only serves for the
    // date below. State 0 makes the row pending, which also keeps it from the pruning in
    // getEntitiesOfListenCollectionWithId, where only rows in state 1 are deleted.
    statements.append(ZQStatement("update Collection set c_listenCollect_id = ?, c_recordState = 0 where "
                                  "c_entityId = ? and c_entityType = ?",
                                  {toFolder, item->entityId, item->entityType}));
  }
  if (!statements.isEmpty()) db().transationModifyRecordBySqlStrs(statements);
  const QList<ZQCarriedRow> carried = collectionrows::capture(items);
  for (const auto& item : items) {
    if (!item) continue;
    item->stateType = 0;
    item->belongListenCollectionId = toFolder;
  }
  upload(ZQUserCollectionSync::buildCollectionToServerJsonParamWithArray(items),
         [carried](ZQRequest&) { collectionrows::markSynced(carried); }, nullptr);
  updateListenCollectionModifyDateWithId(toFolder);
  updateListenCollectionModifyDateWithId(fromFolder);
}

// ---- Server calls ----

void ZQListenCollectionManager::getFolderListWithType(qint64 type, const QString& openType, qint64 pageSize,
                                                      qint64 referId, qint64 userId, ListBlock successBlk,
                                                      FailureBlock failureBlk) {
  // Any other type ends without a request and without a callback.
  if (type != 1 && type != 2) return;
  const QVariantMap params{{QStringLiteral("userId"), userId},
                           {QStringLiteral("size"), pageSize},
                           {QStringLiteral("referId"), referId},
                           {QStringLiteral("opType"), openType}};
  auto success = [type, referId, userId, successBlk](ZQRequest& r, const ZQRunOwner& owner) {
    const QJsonValue reply = replyOf(r);
    const ZQList<ZQListenCollection> list =
        ZQListenCollection::converListenCollectionListFromServerData(reply, owner.userId).value_or(
            ZQList<ZQListenCollection>());
    // Only the asking user's own lists are stored; another user's folders go to the callback
    // alone.
    if (userId == owner.userId) {
      if (type == 1) {
        saveListenCollectionList(list);
      } else {
        if (auto user = ZQUserManager::shareUserManager().activeUser()) {
          user->collectionCount = read::int64(reply.toObject(), QLatin1String("count"));
          ZQDBManager::shareDBManager().updateMineRelativeCount(*user);
        }
        // Only the first page is stored. saveListenCollectionList deletes all live folders of the
        // kind before it inserts, so storing a second page would remove the first.
        if (referId == 0) saveListenCollectionList(list);
      }
    }
    if (successBlk) successBlk(list);
  };
  auto failure = [failureBlk](ZQRequest& r) {
    if (failureBlk) failureBlk(r.error());
  };
  if (type == 1) {
    startOwned<ZQUserCreateFoldersApi>(params, success, failure);
  } else {
    startOwned<ZQUserCollectionFoldersApi>(params, success, failure);
  }
}

void ZQListenCollectionManager::createListenCollectionWithName(const QString& name, qint64 folderId,
                                                               ListBlock successBlk, FailureBlock failureBlk) {
  QVariantMap params{{QStringLiteral("name"), name}};
  // An id of 1 or more renames that folder; 0 or less creates a new one, and the id then comes
  // from the reply.
  if (folderId >= 1) params.insert(QStringLiteral("id"), folderId);
  startOwned<ZQCreateFolderApi>(
      params,
      [name, folderId, successBlk](ZQRequest& r, const ZQRunOwner& owner) {
        const QJsonObject data = read::object(replyOf(r).toObject().value(QLatin1String("data"))).value_or(QJsonObject());
        const qint64 id = read::int64(data, QLatin1String("folderId"));
        const double now = nowSeconds();
        std::shared_ptr<ZQListenCollection> stored;
        if (folderId >= 1) {
          // A rename changes the name and the date only; the rest of the row stays.
          db().modifyRecordBySqlString(ZQStatement(
              "update listenCollection set lc_name = ?, lc_updateTime = ? where lc_id = ?", {name, now, folderId}));
          // Read back so that the caller gets the whole row with its count and cover. This gives
          // null when no live row has the id, and the object is built below instead.
          stored = getFolderWithId(folderId);
        }
        if (!stored) {
          stored = std::make_shared<ZQListenCollection>();
          stored->folderId = folderId >= 1 ? folderId : id;
          stored->collectionName = name;
          stored->updateTime = now;
          stored->collectFolderTime = now;
          stored->collectionCover = QStringLiteral("");
          stored->itemsCount = 1;  // the add-to-collection flow files its first item next
          stored->colectionType = 1;
          stored->authorId = owner.userId;
          // Only a created folder is stored. After a rename without a live row the object goes to
          // the callback alone, since values such as the item count of 1 are made up.
          if (folderId < 1) addOneListenCollectionToLocal(*stored);
        }
        if (successBlk) successBlk({stored});
      },
      [failureBlk](ZQRequest& r) {
        if (failureBlk) failureBlk(r.error());
      });
}

void ZQListenCollectionManager::getListenCollectionDetailWithId(qint64 folderId, DetailBlock successBlk,
                                                                FailureBlock failureBlk) {
  // Nothing is stored here; a reply that converts to nothing reaches `successBlk` as an empty
  // list, not as a failure.
  startOwned<ZQFolderDetailApi>(
      QVariantMap{{QStringLiteral("folderId"), folderId}},
      [successBlk](ZQRequest& r, const ZQRunOwner&) {
        const auto details = ZQListenCollectionDetail::convertWithResponseObject(replyOf(r));
        if (successBlk) successBlk(details.value_or(ZQList<ZQListenCollectionDetail>()));
      },
      [failureBlk](ZQRequest& r) {
        if (failureBlk) failureBlk(r.error());
      });
}

void ZQListenCollectionManager::getEntitiesOfListenCollectionWithId(qint64 folderId, qint64 userId, qint64 referId,
                                                                    const QString& openType, qint64 pageSize,
                                                                    ItemsBlock successBlk, FailureBlock failureBlk) {
  const QVariantMap params{{QStringLiteral("folderId"), folderId},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("referId"), referId},
                           {QStringLiteral("opType"), openType},
                           {QStringLiteral("pageSize"), pageSize}};
  startOwned<ZQFolderEntitiesApi>(
      params,
      [folderId, userId, referId, openType, successBlk](ZQRequest& r, const ZQRunOwner& owner) {
        const ZQList<ZQCollection> items =
            ZQCollection::convertServerDataToCollectionsFromData(replyOf(r)).value_or(ZQList<ZQCollection>());
        // Items of another user's folder are passed on as received and touch no table.
        if (userId != owner.userId) {
          if (successBlk) successBlk(items);
          return;
        }
        // Only a first page is the whole collection; later pages only add to it.
        if (referId == 0 && openType == QLatin1String("H")) {
          QSet<qint64> listed;
          for (const auto& item : items) listed.insert(item->collectId);
          QList<ZQStatement> prune;
          // Only synced rows are compared with the page, since a pending one may not be known to
          // the service yet. With 5, 6 and 7 synced, 8 pending, and 5 and 7 listed, only 6 is
          // deleted.
          for (const auto& row : getAllItemsInListenCollection(folderId, 1)) {
            if (!listed.contains(row->collectId)) {
              prune.append(ZQStatement("delete from Collection where c_id = ? and c_recordState = 1",
                                       {row->collectId}));
            }
          }
          if (!prune.isEmpty()) db().transationModifyRecordBySqlStrs(prune);
        }
        qint64 updated = 0;
        for (const auto& item : items) {
          item->belongListenCollectionId = folderId;
          if (item->updateState != 0) ++updated;
        }
        ZQDBManager::shareDBManager().saveCollections(collectionrows::withoutPendingEntities(items));
        updateListenCollectionEntityUpdateTimeWithId(folderId);
        if (updated > 0) updateBookUpdateStateInFolderId(folderId, updated);
        // The callback gets the folder as it is stored now, pending items first, and not the page
        // received: after a second page of 20 it may hold 40 items.
        if (successBlk) successBlk(getAllItemsInListenCollection(folderId, 2));
      },
      [failureBlk](ZQRequest& r) {
        if (failureBlk) failureBlk(r.error());
      });
}

}  // namespace zq
