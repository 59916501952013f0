#include "social/ZQListenCollectionManager.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBRows.h"
#include "models/ZQListenCollection.h"

namespace zq {

using namespace dbrows;

namespace {

ZQDBOperation& db() { return ZQDBManager::shareDBManager().dbOperation(); }

std::shared_ptr<ZQListenCollection> collectionFromRow(const ZQResultSet& rs) {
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
  c->updateCount = rs.longLongForColumn("lc_updateCount");
  c->lc_state = rs.longLongForColumn("lc_state");
  c->backFolderType = rs.longLongForColumn("lc_backFolderType");
  c->authorId = rs.longLongForColumn("lc_userId");
  c->nickName = rs.stringForColumn("lc_nickName");
  return c;
}

ZQList<ZQListenCollection> folders(const ZQStatement& query) {
  return readList<ZQListenCollection>(db(), query, collectionFromRow);
}

}  // namespace

ZQList<ZQListenCollection> ZQListenCollectionManager::getAllListenCollectionsWithState(qint64 state) {
  return folders(ZQStatement("select * from listenCollection where lc_state = ? order by lc_id desc limit 100",
                             {state}));
}

ZQList<ZQListenCollection> ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(qint64 type) {
  ZQList<ZQListenCollection> result;
  if (type == 1) {
    for (const auto& c : folders(ZQStatement(
             "select * from listenCollection where lc_type = 1 and lc_state = 0 order by lc_id desc"))) {
      if (c->backFolderType == 1)
        result.prepend(c);
      else
        result.append(c);
    }
    if (result.isEmpty()) {
      auto made = std::make_shared<ZQListenCollection>();
      made->collectionName = QStringLiteral("我喜欢的书籍（默认收藏）");
      made->collectionCover = QStringLiteral("");
      made->folderId = 0;
      made->updateTime = double(QDateTime::currentSecsSinceEpoch());
      made->colectionType = 1;
      made->backFolderType = 1;
      made->authorId = ZQUserManager::shareUserManager().activeUserId();
      result.append(made);
    }
    return result;
  }
  result = folders(ZQStatement("select * from listenCollection where lc_type = ? and lc_state = 0 and "
                               "lc_collectFolderId = 0 order by lc_collectFolderTime desc",
                               {type}));
  result += folders(ZQStatement("select * from listenCollection where lc_type = ? and lc_state = 0 and "
                                "lc_collectFolderId > 0 order by lc_collectFolderId desc",
                                {type}));
  return result;
}

bool ZQListenCollectionManager::saveListenCollectionList(const ZQList<ZQListenCollection>& list) {
  if (list.isEmpty() || !list.last()) return true;
  const qint64 kind = list.last()->colectionType;
  QList<ZQStatement> statements;
  statements.append(ZQStatement("delete from listenCollection where lc_type = ? and lc_state = 0", {kind}));
  QHash<qint64, qint64> unseen;
  QSet<qint64> deleted;
  if (kind == 1) {
    for (const auto& c : folders(ZQStatement("select * from listenCollection where lc_updateCount > 0 and "
                                             "lc_state = 0"))) {
      unseen.insert(c->folderId, c->updateCount);
    }
    for (const auto& c : folders(ZQStatement("select * from listenCollection where lc_state = -1"))) {
      deleted.insert(c->folderId);
    }
    QSet<qint64> listed;
    for (const auto& c : list) {
      if (c) listed.insert(c->folderId);
    }
    for (const auto& c : folders(ZQStatement("select * from listenCollection where lc_type = 1 and lc_state = 0"))) {
      // The local default collection 0 is never on a server list: its items are the
      // anonymous account's, waiting to be filed under the server's default collection.
      if (c->folderId == 0 || listed.contains(c->folderId)) continue;
      statements.append(ZQStatement("delete from Collection where c_listenCollect_id = ?", {c->folderId}));
    }
  }
  for (const auto& c : list) {
    if (!c) continue;
    if (kind == 1 && deleted.contains(c->folderId)) continue;
    const qint64 extra = kind == 1 ? unseen.value(c->folderId, 0) : 0;
    statements.append(ZQStatement(
        "insert or replace into listenCollection (lc_name, lc_id, lc_collectFolderId, lc_cover, lc_updateTime, "
        "lc_collectFolderTime, lc_entityUpdateTime, lc_itemsCount, lc_collectedCount, lc_type, lc_commentCount, "
        "lc_updateCount, lc_state, lc_backFolderType, lc_userId, lc_nickName) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {textOrEmpty(c->collectionName), c->folderId, c->collectFolderId, textOrEmpty(c->collectionCover),
         c->updateTime, c->collectFolderTime, c->entityUpdateTime, c->itemsCount, c->collectedCount,
         c->colectionType, c->commentCount, c->updateCount + extra, c->lc_state, c->backFolderType, c->authorId,
         textOrEmpty(c->nickName)}));
  }
  return db().transationModifyRecordBySqlStrs(statements);
}

bool ZQListenCollectionManager::updateDefaultCollectionsWithId(qint64 folderId) {
  return db().modifyRecordBySqlString(
      ZQStatement("update Collection set c_listenCollect_id = ? where c_listenCollect_id = 0", {folderId}));
}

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

bool ZQListenCollectionManager::cleanListenCollectionTable() {
  return db().modifyRecordBySqlString(ZQStatement("delete from listenCollection"));
}

bool ZQListenCollectionManager::cleanCollectioinsTable() {
  return db().modifyRecordBySqlString(ZQStatement("delete from Collection"));
}

bool ZQListenCollectionManager::batchUpdateListenCollectionToDefault() {
  return db().transationModifyRecordBySqlStrs(
      {ZQStatement("delete from Collection where c_recordState = -1"),
       ZQStatement("update Collection set c_listenCollect_id = 0 where c_recordState = 0")});
}

}  // namespace zq
