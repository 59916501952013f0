/*
 * Guards the local Collection table against upload replies that arrive after a row has changed
 * again. A caller snapshots rows with capture or fromStoredItems when it builds an upload, then
 * passes the same snapshot to markSynced or removeUnchanged once the reply is in. Those compare
 * all five captured values inside the SQL, so the check and the change are one step. markDeleted
 * and withoutPendingEntities cover the local removal and the merge of server lists.
 */
#include "social/ZQCollectionRows.h"

#include <QSet>

#include "data/ZQDBManager.h"
#include "data/ZQDBRows.h"
#include "models/ZQCollection.h"

namespace zq::collectionrows {

namespace {
ZQDBOperation& db() { return ZQDBManager::shareDBManager().dbOperation(); }

// The order must match the five placeholders in the where clauses of markSynced and
// removeUnchanged.
QList<QVariant> unchangedValues(const ZQCarriedRow& r) {
  return {r.entityId, r.entityType, r.recordState, r.folderId, r.updateTime};
}

ZQCarriedRow rowOf(const ZQCollection& c) {
  return {c.entityId, c.entityType, c.stateType, c.belongListenCollectionId, c.updateTime};
}

// No statements counts as success, and no transaction is opened.
bool run(const QList<ZQStatement>& statements) {
  return statements.isEmpty() || db().transationModifyRecordBySqlStrs(statements);
}
}  // namespace

QList<ZQCarriedRow> capture(const ZQList<ZQCollection>& items) {
  QList<ZQCarriedRow> rows;
  for (const auto& item : items) {
    if (!item) continue;
    // Reads the stored row rather than trusting the item in memory, whose state or time may be
    // older.
    if (const auto row = ZQDBManager::shareDBManager().queryCollectionDataWithEntityId(item->entityId,
                                                                                         item->entityType)) {
      rows.append(rowOf(*row));
    }
  }
  return rows;
}

QList<ZQCarriedRow> fromStoredItems(const ZQList<ZQCollection>& items) {
  QList<ZQCarriedRow> rows;
  for (const auto& item : items) {
    if (item) rows.append(rowOf(*item));
  }
  return rows;
}

bool markSynced(const QList<ZQCarriedRow>& rows) {
  QList<ZQStatement> statements;
  for (const auto& r : rows) {
    // Example: a row captured with state 0 and time 100 is edited to time 105 before the reply.
    // The update then matches no row, and the edit stays pending.
    statements.append(
        ZQStatement("update Collection set c_recordState = 1 where c_entityId = ? and c_entityType = ? and "
                    "c_recordState = ? and c_listenCollect_id = ? and c_updateTime = ?",
                    unchangedValues(r)));
  }
  return run(statements);
}

bool removeUnchanged(const QList<ZQCarriedRow>& rows) {
  QList<ZQStatement> statements;
  for (const auto& r : rows) {
    statements.append(ZQStatement("delete from Collection where c_entityId = ? and c_entityType = ? and "
                                  "c_recordState = ? and c_listenCollect_id = ? and c_updateTime = ?",
                                  unchangedValues(r)));
  }
  return run(statements);
}

bool markDeleted(const ZQList<ZQCollection>& items) {
  // One time is taken for the whole batch. The new state and time also stop replies to earlier
  // snapshots from matching these rows.
  const double now = dbrows::nowSeconds();
  QList<ZQStatement> statements;
  for (const auto& item : items) {
    if (!item) continue;
    statements.append(ZQStatement("update Collection set c_recordState = -1, c_updateTime = ? where c_entityId = ? "
                                  "and c_entityType = ?",
                                  {now, item->entityId, item->entityType}));
  }
  return run(statements);
}

ZQList<ZQCollection> withoutPendingEntities(const ZQList<ZQCollection>& items) {
  QSet<QPair<qint64, qint64>> pending;
  db().queryValuesBySqlString(
      ZQStatement("select c_entityId, c_entityType from Collection where c_recordState != 1"), [&](ZQResultSet* rs) {
        while (rs && rs->next()) pending.insert({rs->longLongForColumn(0), rs->longLongForColumn(1)});
      });
  // With nothing pending the list returns as it came, null entries included; the filter below
  // drops nulls.
  if (pending.isEmpty()) return items;
  ZQList<ZQCollection> out;
  for (const auto& item : items) {
    // Id and type are compared together, so a pending change to id 7 of one type does not hide id
    // 7 of another.
    if (item && !pending.contains({item->entityId, item->entityType})) out.append(item);
  }
  return out;
}

}  // namespace zq::collectionrows
