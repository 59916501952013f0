#pragma once
// One SQLite connection. It runs statements with bound values, keeps a small cache of
// prepared statements, waits up to 2 s for a locked file (sleeping 50 to 99 ms between
// tries) and logs a failing statement's text with SQLite's code and message, never its
// values. A connection is used by one thread at a time: its serial queue's.
#include "data/ZQSql.h"

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace zq {

class ZQResultSet;

class ZQDatabase {
 public:
  explicit ZQDatabase(const QString& path);
  ~ZQDatabase();
  ZQDatabase(const ZQDatabase&) = delete;
  ZQDatabase& operator=(const ZQDatabase&) = delete;

  // Opens read-write, creating the file when missing. False (logged) when it cannot.
  bool open();
  // SQLite's code and message of the last open that failed.
  int openErrorCode() const { return m_openError; }
  const QString& openErrorMessage() const { return m_openErrorMessage; }
  void close();
  bool isOpen() const { return m_db != nullptr; }
  const QString& path() const { return m_path; }
  sqlite3* handle() const { return m_db; }

  // Runs a data-changing statement to completion.
  bool executeUpdate(const ZQStatement& statement);
  // Prepares and binds a query; nothing when it cannot be prepared or bound.
  std::unique_ptr<ZQResultSet> executeQuery(const ZQStatement& statement);

  // Transaction control; each returns whether SQLite accepted it.
  bool beginExclusiveTransaction();
  bool commit();
  bool rollback();
  bool inTransaction() const;
  // Runs `work` in an exclusive transaction; commits when it returns true, else rolls
  // back. True only when the work succeeded and was committed.
  bool transaction(const std::function<bool(ZQDatabase&)>& work);

  // Statements of this connection that could not run (refused at preparing or binding, or
  // failed when stepped), counted from its creation.
  qint64 failureCount() const { return m_failures; }

  int lastErrorCode() const;
  QString lastErrorMessage() const;
  qint64 changes() const;

  bool tableExists(const QString& table);
  bool columnExists(const QString& table, const QString& column);

  // How long a locked file is retried before a statement fails (2000 ms by default).
  void setBusyTimeoutMs(int ms) { m_busyTimeoutMs = ms; }

  // In write-ahead-log mode a commit is safe without a sync of its own (the log is synced
  // at each checkpoint, and a power cut loses at most the last commits, never the file),
  // so such a connection syncs at checkpoints only. Any other journal keeps full syncs.
  // While the launch holds the flushes (files::flushesHeld), a connection in that mode, or
  // in the in-memory journal of a new file, does not sync at all and does not checkpoint;
  // its next statement after the release, and its close in any case, sync as above again.
  void matchSyncToJournal();
  // Copies the write-ahead log into the file and empties it, with its syncs, as a clean end
  // leaves it: the next open has no log to read back. A reader or writer on another
  // connection is waited for as a locked file is; after that the log stays as it is.
  // Nothing to do in another journal mode.
  void foldLogIn();

  // The file beside a database that asks for its full check at the next open: it is there
  // while the database is in use (so a run that ended without closing it leaves it) and is
  // written again when a statement meets a damaged file, which also has the file checked
  // and, when damaged, replaced at once (the first time only, until it is checked).
  static QString checkMarkPath(const QString& dbPath);
  // Whether a statement of this process met a damaged page or header in `dbPath`.
  static bool damageSeen(const QString& dbPath);
  static void forgetDamage(const QString& dbPath);
  // Whether a damaged answer marks the file and has it repaired (ZQDBFileGuard::damageMet);
  // on by default, off for the connection of the check itself.
  void setReportsDamage(bool reports) { m_reportsDamage = reports; }

 private:
  friend class ZQResultSet;

  sqlite3_stmt* prepare(const QByteArray& sql, bool* cached);
  // Texts and blobs are handed over as copies, or, with `kept`, held there and read in
  // place: the statement must then be stepped and its values cleared while `kept` lives.
  bool bind(sqlite3_stmt* stmt, const ZQStatement& statement, QVarLengthArray<QByteArray, 8>* kept = nullptr);
  void release(sqlite3_stmt* stmt, bool cached);
  void logFailure(const char* what, const QByteArray& sql) const;
  static int busyHandler(void* self, int count);
  void matchSyncToJournal(bool deferred);
  void resumeSyncAfterLaunch();

  QString m_path;
  sqlite3* m_db = nullptr;
  int m_busyTimeoutMs = 2000;
  qint64 m_busyStartMs = 0;
  mutable qint64 m_failures = 0;
  int m_openError = 0;
  QString m_openErrorMessage;
  bool m_reportsDamage = true;
  bool m_syncDeferred = false;  // not syncing while the launch holds the flushes
  int m_autoCheckpointPages = 1000;  // SQLite's own, given back after the launch
  struct Cache;
  std::unique_ptr<Cache> m_cache;
};

}  // namespace zq
