#pragma once
// A forward-only cursor over the rows of one query. Columns are read by index or by name
// as integer, real or text. Reading by index is the fast path: a reader of many rows
// selects its columns in a fixed order and reads them by position. A name is looked up
// among the prepared statement's column names once per cursor; readers that read every
// row by names, in the same order each row, find each name again at once. close()
// gives the statement back to its connection; the cursor closes itself when destroyed.
#include <QByteArray>
#include <QString>

#include <string>
#include <utility>
#include <vector>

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
  // -1 when the query has no column of that name (compared ignoring ASCII case).
  int columnIndexForName(const char* name) const;
  int columnIndexForName(const QString& name) const;
  QString columnNameForIndex(int index) const;

  bool columnIsNull(int index) const;
  bool columnIsNull(const char* name) const { return columnIsNull(columnIndexForName(name)); }
  bool columnIsNull(const QString& name) const { return columnIsNull(columnIndexForName(name)); }
  int intForColumn(int index) const;
  int intForColumn(const char* name) const { return intForColumn(columnIndexForName(name)); }
  int intForColumn(const QString& name) const { return intForColumn(columnIndexForName(name)); }
  qint64 longLongForColumn(int index) const;
  qint64 longLongForColumn(const char* name) const { return longLongForColumn(columnIndexForName(name)); }
  qint64 longLongForColumn(const QString& name) const { return longLongForColumn(columnIndexForName(name)); }
  double doubleForColumn(int index) const;
  double doubleForColumn(const char* name) const { return doubleForColumn(columnIndexForName(name)); }
  double doubleForColumn(const QString& name) const { return doubleForColumn(columnIndexForName(name)); }
  // A NULL column reads as a null QString, an empty text as an empty (not null) one.
  QString stringForColumn(int index) const;
  QString stringForColumn(const char* name) const { return stringForColumn(columnIndexForName(name)); }
  QString stringForColumn(const QString& name) const { return stringForColumn(columnIndexForName(name)); }
  QByteArray dataForColumn(int index) const;

 private:
  friend class ZQDatabase;
  ZQResultSet(ZQDatabase* db, sqlite3_stmt* stmt, bool cached);
  bool validColumn(int index) const;

  ZQDatabase* m_db;
  sqlite3_stmt* m_stmt;
  bool m_cached;
  bool m_hasRow = false;
  int m_rowColumns = 0;  // the columns of the current row
  // The names asked for, with their columns, in the order first asked; the next one to
  // try first is the one after the last found.
  mutable std::vector<std::pair<std::string, int>> m_names;
  mutable size_t m_nextName = 0;
};

}  // namespace zq
