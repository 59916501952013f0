#include "data/ZQDBOperation.h"

#include <mutex>

#include "data/ZQDBQueue.h"
#include "data/ZQDBSchema.h"
#include "data/ZQDataLog.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "platform/foundation/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace zq {

QString ZQDBOperation::defaultDBFilePath() { return Paths::documents() + QStringLiteral("/quarlo"); }

ZQDBOperation::ZQDBOperation(const QString& path) : m_dbFilePath(path.isEmpty() ? defaultDBFilePath() : path) {
  openQueues();
}

namespace {

// The pages of the open file (with those still in its write-ahead log), or -1 when the
// file cannot be read as a database.
qint64 pageCount(ZQDatabase& db) {
  auto rs = db.executeQuery(ZQStatement("pragma page_count"));
  return rs && rs->next() ? rs->longLongForColumn(0) : -1;
}

QByteArray journalMode(ZQDatabase& db) {
  auto rs = db.executeQuery(ZQStatement("pragma journal_mode"));
  return rs && rs->next() ? rs->stringForColumn(0).toLower().toLatin1() : QByteArray();
}

}  // namespace

void ZQDBOperation::openQueues() {
  m_update.reset();
  m_query.reset();
  auto update = std::make_unique<ZQDBQueue>(m_dbFilePath, QStringLiteral("zq.db.update"));
  if (update->isOpen()) {
    m_update = std::move(update);
    setUpJournal();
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

void ZQDBOperation::setUpJournal() {
  if (!m_update) return;
  // Write-ahead logging lets the read connection read while a write transaction is open.
  // On a damaged file it fails too: that is the check's to report at creation.
  m_update->inDatabase([](ZQDatabase& db) {
    // Switching a new file writes its first page. The file holds nothing yet that a crash
    // could lose (one cut short leaves an empty or unreadable file, which is built anew),
    // so that write needs no rollback journal, whose file the default mode would create,
    // sync three times and delete. The page itself is still synced before the switch
    // returns, unless the launch holds the flushes.
    const bool empty = pageCount(db) == 0;
    if (empty) {
      db.executeUpdate(ZQStatement("pragma journal_mode = memory"));
      db.matchSyncToJournal();
    }
    if (!db.executeUpdate(ZQStatement("pragma journal_mode = wal")) && db.lastErrorCode() != SQLITE_NOTADB &&
        db.lastErrorCode() != SQLITE_CORRUPT) {
      qCWarning(lcData) << "write-ahead logging is not available; reads wait for writes";
    }
    // A file system without write-ahead logging leaves the mode as it was: never the
    // in-memory journal, under which a crash in a transaction could damage the file.
    if (empty && journalMode(db) != "wal") db.executeUpdate(ZQStatement("pragma journal_mode = delete"));
    db.matchSyncToJournal();
  });
}

void ZQDBOperation::markInUse() {
  if (ZQDBFileGuard::markInUse(m_dbFilePath)) m_markedInUse = true;
}

void ZQDBOperation::closeCleanly() {
  if (!m_markedInUse) return;
  m_markedInUse = false;
  ZQDBFileGuard::closeCleanly(m_dbFilePath);
}

ZQDBOperation::~ZQDBOperation() {
  ZQDBFileGuard::removeRebuild(this);
  m_update.reset();
  m_query.reset();
  closeCleanly();
}

bool ZQDBOperation::checkDBFileExists() const { return QFileInfo::exists(m_dbFilePath); }

int ZQDBOperation::checkTableCount(ZQDatabase& db) {
  auto rs = db.executeQuery(ZQStatement("select count(*) from sqlite_master where type='table'"));
  return rs && rs->next() ? rs->intForColumn(0) : 0;
}

void ZQDBOperation::setBoughtBookStoreMigration(
    ZQDBMigration::BoughtBookStoreMigration migration) {
  m_boughtBookStore = std::move(migration);
}

namespace {
std::mutex g_zqDBOperationDefaultsMutex;
ZQDBMigration::BoughtBookStoreMigration& zqDBOperationDefaultBoughtBookStore() {
  static ZQDBMigration::BoughtBookStoreMigration migration;
  return migration;
}
}  // namespace

void ZQDBOperation::setDefaultBoughtBookStoreMigration(ZQDBMigration::BoughtBookStoreMigration migration) {
  std::lock_guard lock(g_zqDBOperationDefaultsMutex);
  zqDBOperationDefaultBoughtBookStore() = std::move(migration);
}

bool ZQDBOperation::createOrUpdateDatabase() {
  ZQDBFileGuard::describe(m_dbFilePath, QStringLiteral("收听数据（播放记录、收藏、下载列表等）"));
  // The check's connection reads the file beside this operation's queues.
  const ZQDBFileGuard::Outcome outcome =
      ZQDBFileGuard::check(m_dbFilePath, QFileInfo::exists(ZQDatabase::checkMarkPath(m_dbFilePath)));
  if (outcome.state == ZQDBFileGuard::State::CannotOpen) return false;
  if (!m_update || !m_query) openQueues();
  else if (outcome.state == ZQDBFileGuard::State::Replaced) setUpJournal();
  if (!m_update) return false;
  // A damaged file met later is replaced while the app runs and gets its schema here.
  ZQDBFileGuard::setRebuild(m_dbFilePath, this, [this] {
    setUpJournal();
    markInUse();
    if (!buildSchema()) qCWarning(lcData) << "the new database could not be built";
  });
  markInUse();
  return buildSchema();
}

bool ZQDBOperation::buildSchema() {
  if (!m_update) return false;
  bool result = false;
  m_update->inDatabase([&](ZQDatabase& db) {
    if (checkDBFileExists() && checkTableCount(db) != 0) {
      ZQDBMigration::BoughtBookStoreMigration boughtBookStore = m_boughtBookStore;
      if (!boughtBookStore) {
        std::lock_guard lock(g_zqDBOperationDefaultsMutex);
        boughtBookStore = zqDBOperationDefaultBoughtBookStore();
      }
      result = ZQDBMigration(db, boughtBookStore).updateTable();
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
