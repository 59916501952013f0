#include "data/ZQDBOperation.h"

#include "data/ZQDBQueue.h"
#include "data/ZQDBSchema.h"
#include "data/ZQDataLog.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "platform/foundation/Paths.h"

#include <QFileInfo>

namespace zq {

QString ZQDBOperation::defaultDBFilePath() { return Paths::documents() + QStringLiteral("/quarlo"); }

ZQDBOperation::ZQDBOperation(const QString& path) : m_dbFilePath(path.isEmpty() ? defaultDBFilePath() : path) {
  auto update = std::make_unique<ZQDBQueue>(m_dbFilePath, QStringLiteral("zq.db.update"));
  if (update->isOpen()) {
    // Write-ahead logging lets the read connection read while a write transaction is open.
    update->inDatabase([](ZQDatabase& db) {
      if (!db.executeUpdate(ZQStatement("pragma journal_mode = wal"))) {
        qCWarning(lcData) << "write-ahead logging is not available; reads wait for writes";
      }
    });
    m_update = std::move(update);
  } else {
    qCWarning(lcData) << "the write queue cannot open the database file";
  }
  auto query = std::make_unique<ZQDBQueue>(m_dbFilePath, QStringLiteral("zq.db.query"));
  if (query->isOpen()) {
    m_query = std::move(query);
  } else {
    qCWarning(lcData) << "the read queue cannot open the database file";
  }
}

ZQDBOperation::~ZQDBOperation() = default;

bool ZQDBOperation::checkDBFileExists() const { return QFileInfo::exists(m_dbFilePath); }

int ZQDBOperation::checkTableCount(ZQDatabase& db) {
  auto rs = db.executeQuery(ZQStatement("select count(*) from sqlite_master where type='table'"));
  return rs && rs->next() ? rs->intForColumn(0) : 0;
}

void ZQDBOperation::setBoughtBookStoreMigration(
    ZQDBMigration::BoughtBookStoreMigration migration) {
  m_boughtBookStore = std::move(migration);
}

bool ZQDBOperation::createOrUpdateDatabase() {
  if (!m_update) return false;
  bool result = false;
  m_update->inDatabase([&](ZQDatabase& db) {
    if (checkDBFileExists() && checkTableCount(db) != 0) {
      result = ZQDBMigration(db, m_boughtBookStore).updateTable();
    } else {
      // All or nothing: a creation cut short leaves an empty file, which the next start
      // builds again.
      result = db.transaction([](ZQDatabase& conn) { return ZQDBSchema::createTable(conn); });
    }
  });
  return result;
}

bool ZQDBOperation::modifyRecordBySqlString(const ZQStatement& statement) {
  if (!m_update || !statement.isValid()) return false;
  bool ok = false;
  m_update->inDatabase([&](ZQDatabase& db) { ok = db.executeUpdate(statement); });
  return ok;
}

bool ZQDBOperation::transationModifyRecordBySqlStrs(const QList<ZQStatement>& statements) {
  if (!m_update) return false;
  for (const ZQStatement& statement : statements) {
    if (!statement.isValid()) return false;
  }
  return m_update->inTransaction([&](ZQDatabase& db, bool& rollback) {
    for (const ZQStatement& statement : statements) {
      if (!db.executeUpdate(statement)) {
        rollback = true;
        return;
      }
    }
  });
}

void ZQDBOperation::queryValuesBySqlString(const ZQStatement& query,
                                           const std::function<void(ZQResultSet*)>& queryResult) {
  auto run = [&](ZQDatabase& db) {
    std::unique_ptr<ZQResultSet> rs = db.executeQuery(query);
    if (queryResult) queryResult(rs.get());
  };
  // A query from inside a write block runs on the write connection (and sees that block's
  // changes). Sending it to the read queue could wait forever on a read block that is
  // itself waiting for the write queue.
  if (m_update && m_update->runIfCurrent(run)) return;
  if (!m_query) return;
  m_query->inDatabase(run);
}

}  // namespace zq
