/*
 * Runs the owner-bound statements of a notice table, each on the connection the caller passes in,
 * so these calls keep no state of their own.
 */
#include "data/ZQNoticeTable.h"

namespace zq {

bool ZQNoticeTable::removeAll(ZQDBOperation& db, qint64 owner) const {
  return db.modifyRecordBySqlString(ZQStatement(deleteAllSql, {owner}));
}

bool ZQNoticeTable::markAllRead(ZQDBOperation& db, qint64 owner) const {
  return db.modifyRecordBySqlString(ZQStatement(markAllReadSql, {owner}));
}

bool ZQNoticeTable::markRead(ZQDBOperation& db, qint64 msgId, qint64 owner) const {
  // The message id is bound first, then the owner, so markOneReadSql must place its parameters in
  // that order.
  return db.modifyRecordBySqlString(ZQStatement(markOneReadSql, {msgId, owner}));
}

// A query that gives no value counts as 0, which callers cannot tell from having nothing unread.
qint64 ZQNoticeTable::unreadCount(ZQDBOperation& db, qint64 owner) const {
  return dbrows::firstInt(db, ZQStatement(countUnreadSql, {owner})).value_or(0);
}

}  // namespace zq
