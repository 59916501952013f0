#pragma once
// A table of notices kept for each owner (the active user): the comment notices and the
// system notices. Each table names its own statements; the reading of a page (newest
// first, below a reference id, or the first page for 0), the writing of a batch in one
// transaction, the read marks and the unread count are done here once for both.
#include <functional>
#include <memory>

#include "data/ZQDBRows.h"
#include "data/ZQSql.h"

namespace zq {

struct ZQNoticeTable {
  // Bound values, in order: owner, size / owner, reference id, size / owner / owner /
  // message id, owner / owner.
  ZQSqlText firstPageSql;
  ZQSqlText pageBelowSql;
  ZQSqlText deleteAllSql;
  ZQSqlText markAllReadSql;
  ZQSqlText markOneReadSql;
  ZQSqlText countUnreadSql;

  template <class T>
  ZQList<T> page(ZQDBOperation& db, qint64 owner, qint64 referenceId, qint64 size,
                 const std::function<std::shared_ptr<T>(const ZQResultSet&)>& make) const {
    if (referenceId == 0) return dbrows::readList<T>(db, ZQStatement(firstPageSql, {owner, size}), make);
    return dbrows::readList<T>(db, ZQStatement(pageBelowSql, {owner, referenceId, size}), make);
  }

  // Every notice's row (skipping nulls) in one transaction; false for no list, true for an
  // empty one.
  template <class T>
  static bool upsert(ZQDBOperation& db, const ZQOptionalList<T>& notices, const std::function<ZQStatement(const T&)>& row) {
    if (!notices) return false;
    QList<ZQStatement> statements;
    for (const auto& n : *notices) {
      if (n) statements.append(row(*n));
    }
    if (statements.isEmpty()) return true;
    return db.transationModifyRecordBySqlStrs(statements);
  }

  bool removeAll(ZQDBOperation& db, qint64 owner) const;
  bool markAllRead(ZQDBOperation& db, qint64 owner) const;
  bool markRead(ZQDBOperation& db, qint64 msgId, qint64 owner) const;
  qint64 unreadCount(ZQDBOperation& db, qint64 owner) const;
};

}  // namespace zq
