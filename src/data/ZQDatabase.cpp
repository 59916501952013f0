#include "data/ZQDatabase.h"

#include "data/ZQDBFileGuard.h"
#include "data/ZQDataLog.h"
#include "data/ZQResultSet.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Random.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <chrono>
#include <mutex>
#include <utility>
#include <sqlite3.h>

namespace zq {

namespace {

// Prepared statements kept per connection; the least recently used idle one goes first.
constexpr int kStatementCacheCapacity = 48;

std::mutex g_damageMutex;
QSet<QString>& damagedPaths() {
  static QSet<QString> paths;
  return paths;
}

qint64 monotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

struct ZQDatabase::Cache {
  struct Entry {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
    quint64 lastUse = 0;
  };
  QHash<QByteArray, Entry> entries;
  quint64 tick = 0;
  // The entry handed out last and its text. It is nearly always the one given back next,
  // and often the one asked for next (the rows of one write, the same query again), so
  // both find it without hashing its text. It stays valid until the next entry goes in
  // or out of the table, which clears it first.
  Entry* recent = nullptr;
  QByteArray recentSql;

  // The same text as the recent entry's: the statements' texts are literals, so the same
  // bytes at the same place are the same text (an owned text is kept alive by recentSql,
  // so its place cannot be taken by another meanwhile).
  bool isRecent(const QByteArray& sql) const {
    return recent && recentSql.constData() == sql.constData() && recentSql.size() == sql.size();
  }
  void setRecent(Entry* entry, const QByteArray& sql) {
    recent = entry;
    recentSql = sql;
  }
};

ZQDatabase::ZQDatabase(const QString& path) : m_path(path), m_cache(std::make_unique<Cache>()) {}

ZQDatabase::~ZQDatabase() { close(); }

bool ZQDatabase::open() {
  if (m_db) return true;
  // Each connection belongs to one serial queue at a time, so SQLite's own per-connection
  // mutex is not needed (multi-thread mode).
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    m_openError = rc;
    m_openErrorMessage = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    qCWarning(lcData) << "cannot open the database file:" << rc << m_openErrorMessage;
    sqlite3_close(db);
    return false;
  }
  m_openError = SQLITE_OK;
  m_openErrorMessage.clear();
  m_db = db;
  sqlite3_extended_result_codes(m_db, 0);
  sqlite3_busy_handler(m_db, &ZQDatabase::busyHandler, this);
  matchSyncToJournal();
  return true;
}

void ZQDatabase::close() {
  if (!m_db) return;
  // The checkpoint of the last connection to close flushes, even while the launch holds
  // the flushes.
  if (m_syncDeferred) matchSyncToJournal(false);
  for (auto& entry : m_cache->entries) sqlite3_finalize(entry.stmt);
  m_cache->entries.clear();
  m_cache->setRecent(nullptr, QByteArray());
  sqlite3_close_v2(m_db);
  m_db = nullptr;
}

int ZQDatabase::busyHandler(void* self, int count) {
  auto* db = static_cast<ZQDatabase*>(self);
  const qint64 now = monotonicMs();
  if (count == 0) db->m_busyStartMs = now;
  if (now - db->m_busyStartMs >= db->m_busyTimeoutMs) return 0;
  sqlite3_sleep(int(50 + Random::uniform(50)));
  return 1;
}

void ZQDatabase::logFailure(const char* what, const QByteArray& sql) const {
  ++m_failures;
  const int code = lastErrorCode();
  qCDebug(lcData).noquote() << what << "failed:" << code << lastErrorMessage() << "in" << QString::fromUtf8(sql);
  if ((code == SQLITE_CORRUPT || code == SQLITE_NOTADB) && m_reportsDamage) {
    // The file is checked now and, when the check confirms it, replaced; should that not
    // happen, the next open runs the full check. Once until it has been checked.
    bool first = false;
    {
      std::lock_guard lock(g_damageMutex);
      first = !damagedPaths().contains(m_path);
      damagedPaths().insert(m_path);
    }
    if (!first) return;
    QFile mark(checkMarkPath(m_path));
    if (!mark.open(QIODevice::WriteOnly)) qCWarning(lcData) << "cannot mark the damaged database for its check";
    qCWarning(lcData).noquote() << "the database file is damaged:" << lastErrorMessage();
    ZQDBFileGuard::damageMet(m_path);
  }
}

QString ZQDatabase::checkMarkPath(const QString& dbPath) { return dbPath + QStringLiteral(".check"); }

bool ZQDatabase::damageSeen(const QString& dbPath) {
  std::lock_guard lock(g_damageMutex);
  return damagedPaths().contains(dbPath);
}

void ZQDatabase::forgetDamage(const QString& dbPath) {
  std::lock_guard lock(g_damageMutex);
  damagedPaths().remove(dbPath);
}

void ZQDatabase::matchSyncToJournal() { matchSyncToJournal(files::flushesHeld()); }

void ZQDatabase::matchSyncToJournal(bool deferred) {
  if (!m_db) return;
  sqlite3_stmt* stmt = nullptr;
  QByteArray mode;
  if (sqlite3_prepare_v2(m_db, "pragma journal_mode", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    mode = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).toLower();
  sqlite3_finalize(stmt);
  // While the launch holds the flushes, a write-ahead log and the in-memory journal of a new,
  // empty file are not flushed either. The log then only grows: no checkpoint copies it into
  // the file unflushed, so a crash loses at most the commits of those moments (a frame not on
  // the disk fails its checksum and is dropped with those after it), never the file. A
  // rollback journal always syncs: a file written under it unflushed could be left damaged.
  deferred = deferred && (mode == "wal" || mode == "memory");
  if (deferred && !m_syncDeferred) {
    if (sqlite3_prepare_v2(m_db, "pragma wal_autocheckpoint", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      m_autoCheckpointPages = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_wal_autocheckpoint(m_db, 0);
  } else if (!deferred && m_syncDeferred) {
    sqlite3_wal_autocheckpoint(m_db, m_autoCheckpointPages);
  }
  m_syncDeferred = deferred;
  sqlite3_exec(m_db,
               deferred        ? "pragma synchronous = off"
               : mode == "wal" ? "pragma synchronous = normal"
                               : "pragma synchronous = full",
               nullptr, nullptr, nullptr);
}

void ZQDatabase::foldLogIn() {
  if (!m_db) return;
  if (m_syncDeferred) matchSyncToJournal(false);
  const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) qCDebug(lcData) << "the log stays as it is:" << rc << lastErrorMessage();
}

void ZQDatabase::resumeSyncAfterLaunch() {
  // Not inside a transaction, where the level cannot change: the next statement does it.
  if (!files::flushesHeld() && sqlite3_get_autocommit(m_db)) matchSyncToJournal(false);
}

sqlite3_stmt* ZQDatabase::prepare(const QByteArray& sql, bool* cached) {
  *cached = false;
  if (!m_db) return nullptr;
  if (m_syncDeferred) resumeSyncAfterLaunch();
  if (m_cache->isRecent(sql) && !m_cache->recent->inUse) {
    Cache::Entry& entry = *m_cache->recent;
    entry.inUse = true;
    entry.lastUse = ++m_cache->tick;
    *cached = true;
    return entry.stmt;
  }
  auto it = m_cache->entries.find(sql);
  if (it != m_cache->entries.end() && !it->inUse) {
    it->inUse = true;
    it->lastUse = ++m_cache->tick;
    *cached = true;
    m_cache->setRecent(&*it, sql);
    return it->stmt;
  }
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK || !stmt) {
    logFailure("prepare", sql);
    sqlite3_finalize(stmt);
    return nullptr;
  }
  // A statement already out (a nested use of the same query) runs uncached.
  if (it != m_cache->entries.end()) return stmt;
  if (m_cache->entries.size() >= kStatementCacheCapacity) {
    auto victim = m_cache->entries.end();
    for (auto e = m_cache->entries.begin(); e != m_cache->entries.end(); ++e) {
      if (!e->inUse && (victim == m_cache->entries.end() || e->lastUse < victim->lastUse)) victim = e;
    }
    if (victim == m_cache->entries.end()) return stmt;
    m_cache->setRecent(nullptr, QByteArray());
    sqlite3_finalize(victim->stmt);
    m_cache->entries.erase(victim);
  }
  m_cache->setRecent(nullptr, QByteArray());
  const auto added = m_cache->entries.insert(sql, Cache::Entry{stmt, true, ++m_cache->tick});
  *cached = true;
  m_cache->setRecent(&*added, sql);
  return stmt;
}

void ZQDatabase::release(sqlite3_stmt* stmt, bool cached) {
  if (!stmt) return;
  if (!cached) {
    sqlite3_finalize(stmt);
    return;
  }
  // A query's values stay bound until its next use binds them all again (they are
  // copies); an update's are cleared before it comes back.
  sqlite3_reset(stmt);
  if (m_cache->recent && m_cache->recent->stmt == stmt) {
    m_cache->recent->inUse = false;
    return;
  }
  for (auto& entry : m_cache->entries) {
    if (entry.stmt == stmt) {
      entry.inUse = false;
      return;
    }
  }
  sqlite3_finalize(stmt);  // evicted while out: cannot happen, but never leak
}

bool ZQDatabase::bind(sqlite3_stmt* stmt, const ZQStatement& statement, QVarLengthArray<QByteArray, 8>* kept) {
  const QVariantList& values = statement.values();
  const int expected = sqlite3_bind_parameter_count(stmt);
  if (expected != values.size()) {
    ++m_failures;
    qCDebug(lcData).noquote() << "statement expects" << expected << "values, got" << values.size()
                              << "in" << QString::fromUtf8(statement.sql());
    return false;
  }
  // The bytes of a text or blob bound at `index`: copied by SQLite, or kept and read in place.
  const auto bindBytes = [stmt, kept](int index, QByteArray bytes, bool text) {
    sqlite3_destructor_type owner = SQLITE_TRANSIENT;
    if (kept) {
      kept->append(std::move(bytes));
      owner = SQLITE_STATIC;
    }
    const QByteArray& held = kept ? kept->last() : bytes;
    return text ? sqlite3_bind_text(stmt, index, held.constData(), int(held.size()), owner)
                : sqlite3_bind_blob64(stmt, index, held.constData(), sqlite3_uint64(held.size()), owner);
  };
  for (int i = 0; i < values.size(); ++i) {
    const QVariant& v = values.at(i);
    const int index = i + 1;
    int rc = SQLITE_OK;
    switch (v.typeId()) {
      case QMetaType::UnknownType:
      case QMetaType::Nullptr:
        rc = sqlite3_bind_null(stmt, index);
        break;
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::Long:
      case QMetaType::LongLong:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Char:
      case QMetaType::SChar:
      case QMetaType::UChar:
        rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
      case QMetaType::ULong:
      case QMetaType::ULongLong:
        rc = sqlite3_bind_int64(stmt, index, qint64(v.toULongLong()));
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        rc = sqlite3_bind_double(stmt, index, v.toDouble());
        break;
      case QMetaType::QByteArray:
        rc = bindBytes(index, v.toByteArray(), false);
        break;
      // Texts go in as UTF-8, the database's own encoding: handed over as UTF-16 each one
      // was converted by SQLite, far slower than Qt converts it.
      case QMetaType::QString:
        rc = bindBytes(index, static_cast<const QString*>(v.constData())->toUtf8(), true);
        break;
      default:
        rc = v.isNull() ? sqlite3_bind_null(stmt, index) : bindBytes(index, v.toString().toUtf8(), true);
        break;
    }
    if (rc != SQLITE_OK) {
      logFailure("bind", statement.sql());
      return false;
    }
  }
  return true;
}

bool ZQDatabase::executeUpdate(const ZQStatement& statement) {
  if (!statement.isValid() || !m_db) {
    ++m_failures;
    return false;
  }
  bool cached = false;
  sqlite3_stmt* stmt = prepare(statement.sql(), &cached);
  if (!stmt) return false;
  // The statement runs to its end here: its texts are read where they are, not copied.
  QVarLengthArray<QByteArray, 8> kept;
  bool ok = bind(stmt, statement, &kept);
  if (ok) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    ok = rc == SQLITE_DONE;
    if (!ok) {
      // The error is reported by step (legacy prepare semantics are not used), so the
      // connection's message is the statement's own.
      logFailure("statement", statement.sql());
    }
  }
  // Nothing stays bound to the kept bytes.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  release(stmt, cached);
  return ok;
}

std::unique_ptr<ZQResultSet> ZQDatabase::executeQuery(const ZQStatement& statement) {
  if (!statement.isValid() || !m_db) return nullptr;
  bool cached = false;
  sqlite3_stmt* stmt = prepare(statement.sql(), &cached);
  if (!stmt) return nullptr;
  if (!bind(stmt, statement)) {
    release(stmt, cached);
    return nullptr;
  }
  return std::unique_ptr<ZQResultSet>(new ZQResultSet(this, stmt, cached));
}

bool ZQDatabase::beginExclusiveTransaction() {
  return executeUpdate(ZQStatement("begin exclusive transaction"));
}

bool ZQDatabase::commit() { return executeUpdate(ZQStatement("commit transaction")); }

bool ZQDatabase::rollback() { return executeUpdate(ZQStatement("rollback transaction")); }

bool ZQDatabase::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

bool ZQDatabase::transaction(const std::function<bool(ZQDatabase&)>& work) {
  if (!beginExclusiveTransaction()) return false;
  const bool ok = work(*this);
  if (!inTransaction()) return false;  // SQLite rolled it back itself (I/O error, full disk)
  if (!ok) {
    rollback();
    return false;
  }
  if (commit()) return true;
  if (inTransaction()) rollback();
  return false;
}

int ZQDatabase::lastErrorCode() const { return m_db ? sqlite3_errcode(m_db) : SQLITE_MISUSE; }

QString ZQDatabase::lastErrorMessage() const {
  return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no connection");
}

qint64 ZQDatabase::changes() const { return m_db ? sqlite3_changes64(m_db) : 0; }

bool ZQDatabase::tableExists(const QString& table) {
  auto rs = executeQuery(ZQStatement(
      "select 1 from sqlite_master where type = 'table' and lower(name) = lower(?)", {table}));
  return rs && rs->next();
}

bool ZQDatabase::columnExists(const QString& table, const QString& column) {
  auto rs = executeQuery(ZQStatement(
      "select 1 from pragma_table_info(?) where lower(name) = lower(?)", {table, column}));
  return rs && rs->next();
}

}  // namespace zq
