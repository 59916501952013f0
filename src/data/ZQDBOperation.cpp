#include "data/ZQDBOperation.h"

#include <mutex>

#include "data/ZQDBQueue.h"
#include "data/ZQDBSchema.h"
#include "data/ZQDataLog.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>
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
    // Write-ahead logging lets the read connection read while a write transaction is open.
    // On a damaged file it fails too: that is the check's to report at creation.
    update->inDatabase([](ZQDatabase& db) {
      // Switching a new file writes its first page. The file holds nothing yet that a crash
      // could lose (one cut short leaves an empty or unreadable file, which is built anew),
      // so that write needs no rollback journal, whose file the default mode would create,
      // sync three times and delete. The page itself is still synced before the switch
      // returns.
      const bool empty = pageCount(db) == 0;
      if (empty) db.executeUpdate(ZQStatement("pragma journal_mode = memory"));
      if (!db.executeUpdate(ZQStatement("pragma journal_mode = wal")) && db.lastErrorCode() != SQLITE_NOTADB &&
          db.lastErrorCode() != SQLITE_CORRUPT) {
        qCWarning(lcData) << "write-ahead logging is not available; reads wait for writes";
      }
      // A file system without write-ahead logging leaves the mode as it was: never the
      // in-memory journal, under which a crash in a transaction could damage the file.
      if (empty && journalMode(db) != "wal") db.executeUpdate(ZQStatement("pragma journal_mode = delete"));
      db.matchSyncToJournal();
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

namespace {

quint32 bigEndian32(const QByteArray& bytes, int at) {
  return quint32(quint8(bytes[at])) << 24 | quint32(quint8(bytes[at + 1])) << 16 | quint32(quint8(bytes[at + 2])) << 8 |
         quint32(quint8(bytes[at + 3]));
}

// What the first 100 bytes of the file tell without reading the rest: not a database, or
// shorter than the pages its header counts (a cut file). Empty when they look sound.
QString headerDamage(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("cannot be read");
  const qint64 size = file.size();
  if (size == 0) return {};  // a new file, not written yet
  const QByteArray header = file.read(100);
  if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
    return QStringLiteral("not a database");
  const quint32 rawPageSize = quint32(quint8(header[16])) << 8 | quint32(quint8(header[17]));
  const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
  // The page count is trusted only when the header says it was written by the same change
  // as the counter; pages still in a write-ahead log are not in the file yet.
  const bool countValid = bigEndian32(header, 24) == bigEndian32(header, 92);
  const QFileInfo wal(path + QStringLiteral("-wal"));
  if (countValid && pageSize >= 512 && !(wal.exists() && wal.size() > 0) &&
      size < qint64(bigEndian32(header, 28)) * pageSize)
    return QStringLiteral("shorter than its pages");
  return {};
}

}  // namespace

QString ZQDBOperation::damage() {
  const QFileInfo info(m_dbFilePath);
  if (info.exists() && !info.isFile()) return QStringLiteral("not a file");
  if (!m_update) return info.exists() ? QStringLiteral("cannot be opened") : QString();
  // The full check reads every page of every table and index, so it runs only when the
  // last run did not close the file (a crash, a kill, a power cut) or a statement met
  // damage. Every open checks the header and reads the schema.
  const bool fullCheck = QFileInfo::exists(ZQDatabase::checkMarkPath(m_dbFilePath));
  if (!fullCheck) {
    if (const QString problem = headerDamage(m_dbFilePath); !problem.isEmpty()) return problem;
  }
  QString problem;
  m_update->inDatabase([&](ZQDatabase& db) {
    // A file that is not a database fails to prepare either statement at all.
    auto rs = db.executeQuery(fullCheck ? ZQStatement("pragma quick_check") : ZQStatement("select name from sqlite_master"));
    if (!rs) {
      problem = db.lastErrorMessage();
      if (problem.isEmpty()) problem = QStringLiteral("not a database");
      return;
    }
    if (!fullCheck) {
      while (rs->next()) {
      }
      const int code = db.lastErrorCode();
      if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) problem = db.lastErrorMessage();
      return;
    }
    // A sound file answers one row, "ok"; a damaged one its findings, or an error that
    // ends the check before any row.
    QStringList findings;
    bool sound = false;
    while (rs->next()) {
      const QString line = rs->stringForColumn(0);
      if (line == QLatin1String("ok")) sound = true;
      else findings << line;
    }
    if (!sound && findings.isEmpty()) findings << db.lastErrorMessage();
    problem = findings.mid(0, 3).join(QStringLiteral("; "));
    if (!sound && problem.isEmpty()) problem = QStringLiteral("the check found damage");
  });
  return problem;
}

void ZQDBOperation::markInUse() {
  QFile mark(ZQDatabase::checkMarkPath(m_dbFilePath));
  if (mark.open(QIODevice::WriteOnly)) m_markedInUse = true;
  else qCWarning(lcData) << "cannot mark the database as in use; a crash would go unchecked";
}

void ZQDBOperation::closeCleanly() {
  if (!m_markedInUse) return;
  m_markedInUse = false;
  // A file that met damage keeps its mark: the next open checks it in full.
  if (!ZQDatabase::damageSeen(m_dbFilePath)) QFile::remove(ZQDatabase::checkMarkPath(m_dbFilePath));
}

QString ZQDBOperation::moveAside() {
  m_update.reset();
  m_query.reset();
  const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = m_dbFilePath + QStringLiteral(".damaged-") + stamp;
  for (int n = 2; QFileInfo::exists(aside); ++n) {
    aside = m_dbFilePath + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
  }
  if (!QDir().rename(m_dbFilePath, aside)) return QString();
  // The journal files belong to the damaged file: they move with it, and a fresh file
  // must never replay them.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const QString journal = m_dbFilePath + QLatin1String(suffix);
    if (QFileInfo::exists(journal) && !QDir().rename(journal, aside + QLatin1String(suffix))) QFile::remove(journal);
  }
  return aside;
}

ZQDBOperation::~ZQDBOperation() {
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
  if (const QString problem = damage(); !problem.isEmpty()) {
    const QString aside = moveAside();
    if (aside.isEmpty()) {
      qCWarning(lcData) << "the database file is damaged (" << problem << ") and cannot be moved aside:" << m_dbFilePath;
      openQueues();
      return false;
    }
    qCWarning(lcData) << "the database file was damaged (" << problem << "); it is kept as" << aside
                      << "and a new empty database replaces it";
    openQueues();
    QFile::remove(ZQDatabase::checkMarkPath(m_dbFilePath));
    ZQDatabase::forgetDamage(m_dbFilePath);
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kDatabaseRecreatedNotice), nullptr,
        QVariantMap{{QStringLiteral("path"), aside}, {QStringLiteral("reason"), problem}});
  }
  if (!m_update) return false;
  markInUse();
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
