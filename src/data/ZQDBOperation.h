#pragma once
// Owner of the database file "quarlo" in the documents folder: a write queue and a read
// queue over two connections to it, creation or migration of the schema once per launch,
// and the three statement runners every table operation goes through.
#include "data/ZQDBFileGuard.h"
#include "data/ZQDBMigration.h"
#include "data/ZQSql.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace zq {


class ZQDBQueue;
class ZQDatabase;
class ZQResultSet;

class ZQDBOperation {
 public:
  // Opens both queues on dbFilePath(), or on `path` when one is given.
  explicit ZQDBOperation(const QString& path = {});
  ~ZQDBOperation();
  ZQDBOperation(const ZQDBOperation&) = delete;
  ZQDBOperation& operator=(const ZQDBOperation&) = delete;

  // "quarlo" in the documents folder of the current root.
  static QString defaultDBFilePath();
  const QString& dbFilePath() const { return m_dbFilePath; }
  // Null when the queue could not open the file.
  ZQDBQueue* dbUpdateQueue() const { return m_update.get(); }
  ZQDBQueue* dbQueryQueue() const { return m_query.get(); }

  bool checkDBFileExists() const;
  // Tables of the file, counted on an open connection (inside a queue block).
  static int checkTableCount(ZQDatabase& db);

  // Builds the schema of a new file or migrates an existing one, after the file's check
  // (ZQDBFileGuard): a file SQLite finds damaged is first set aside (renamed with the time)
  // and a fresh database is built in its place; one that cannot be opened for another
  // reason is left as it is, and the answer is false. The check reads the whole file only
  // when the file's check mark is there: the last run did not close it cleanly, or a
  // statement met a damaged page. The mark is set here and removed by closeCleanly. A
  // statement that meets damage later has the file checked and replaced the same way,
  // while the app runs.
  bool createOrUpdateDatabase();
  // The end of a clean run (application end, or this object going away): the next open
  // skips the full check unless a statement met damage meanwhile.
  void closeCleanly();
  // Registered at start-up by the reader's bought-book store (migration step 21).
  void setBoughtBookStoreMigration(ZQDBMigration::BoughtBookStoreMigration migration);
  // The same for every database that has none of its own, registered without opening one:
  // the launch tells a first install from an upgrade by whether the database file exists,
  // so the start-up wiring must not create it.
  static void setDefaultBoughtBookStoreMigration(ZQDBMigration::BoughtBookStoreMigration migration);

  // One data-changing statement, in SQLite's automatic transaction.
  bool modifyRecordBySqlString(const ZQStatement& statement);
  // Statements in one exclusive transaction: all of them or none.
  bool transationModifyRecordBySqlStrs(const QList<ZQStatement>& statements);
  // Runs a query on the read queue and hands its cursor to `queryResult` (null when the
  // query could not be prepared); returns when the block has returned. A block must not
  // query again (the read queue is busy with it); it may write. Called from inside a
  // block of the write queue, the query runs there, on the write connection.
  void queryValuesBySqlString(const ZQStatement& query,
                              const std::function<void(ZQResultSet*)>& queryResult);

 private:
  QString m_dbFilePath;
  std::unique_ptr<ZQDBQueue> m_update;
  std::unique_ptr<ZQDBQueue> m_query;
  ZQDBMigration::BoughtBookStoreMigration m_boughtBookStore;
  bool m_markedInUse = false;

  void openQueues();
  // Write-ahead logging (or the journal the file system allows) on the write connection.
  void setUpJournal();
  // The schema of a new file, or the migration of an existing one.
  bool buildSchema();
  void markInUse();
};

}  // namespace zq
