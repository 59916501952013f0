#pragma once
// A forward-only cursor over the rows of one query. Columns are read by index or by name
// as integer, real or text. close() gives the statement back to its connection; the
// cursor closes itself when destroyed.
#include <QByteArray>
#include <QString>
#include <QVector>

struct sqlite3_stmt;

namespace zq {

class ZQDatabase;

class ZQResultSet {
 public:
  ~ZQResultSet();
  ZQResultSet(const ZQResultSet&) = delete;
  ZQResultSet& operator=(const ZQResultSet&) = delete;

  // Moves to the next row; false at the end or on an error (logged).
  bool next();
  void close();

  int columnCount() const;
  // -1 when the query has no column of that name.
  int columnIndexForName(const QString& name) const;
  QString columnNameForIndex(int index) const;

  bool columnIsNull(int index) const;
  bool columnIsNull(const QString& name) const;
  int intForColumn(int index) const;
  int intForColumn(const QString& name) const;
  qint64 longLongForColumn(int index) const;
  qint64 longLongForColumn(const QString& name) const;
  double doubleForColumn(int index) const;
  double doubleForColumn(const QString& name) const;
  // A NULL column reads as a null QString.
  QString stringForColumn(int index) const;
  QString stringForColumn(const QString& name) const;
  QByteArray dataForColumn(int index) const;

 private:
  friend class ZQDatabase;
  ZQResultSet(ZQDatabase* db, sqlite3_stmt* stmt, bool cached);
  bool validColumn(int index) const;

  ZQDatabase* m_db;
  sqlite3_stmt* m_stmt;
  bool m_cached;
  bool m_hasRow = false;
  mutable QVector<QByteArray> m_names;
};

}  // namespace zq
