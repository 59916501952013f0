#include "data/ZQResultSet.h"

#include "data/ZQDataLog.h"
#include "data/ZQDatabase.h"

#include <cstring>
#include <sqlite3.h>

namespace zq {

ZQResultSet::ZQResultSet(ZQDatabase* db, sqlite3_stmt* stmt, bool cached)
    : m_db(db), m_stmt(stmt), m_cached(cached) {}

ZQResultSet::~ZQResultSet() { close(); }

void ZQResultSet::close() {
  if (!m_stmt) return;
  m_db->release(m_stmt, m_cached);
  m_stmt = nullptr;
  m_hasRow = false;
}

bool ZQResultSet::next() {
  if (!m_stmt) return false;
  const int rc = sqlite3_step(m_stmt);
  m_hasRow = rc == SQLITE_ROW;
  // Taken with each row (a step may prepare the statement again, after a change of the
  // schema), so that reading a column does not ask for it again.
  m_rowColumns = m_hasRow ? sqlite3_column_count(m_stmt) : 0;
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    m_db->logFailure("query", QByteArray(sqlite3_sql(m_stmt)));
  }
  return m_hasRow;
}

int ZQResultSet::columnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

int ZQResultSet::columnIndexForName(const char* name) const {
  if (!m_stmt || !name) return -1;
  // A name asked before: readers ask for the same names in the same order on every row,
  // so the one after the last found is tried first.
  const size_t known = m_names.size();
  for (size_t k = 0; k < known; ++k) {
    const size_t i = (m_nextName + k) % known;
    if (m_names[i].first == name) {
      m_nextName = i + 1;
      return m_names[i].second;
    }
  }
  // SQLite keeps the names with the prepared statement; comparing in place allocates nothing.
  int index = -1;
  const int count = sqlite3_column_count(m_stmt);
  for (int i = 0; i < count; ++i) {
    const char* column = sqlite3_column_name(m_stmt, i);
    if (column && sqlite3_stricmp(column, name) == 0) {
      index = i;
      break;
    }
  }
  // Kept for the names a reader asks for (a bounded few: its fields).
  if (m_names.size() < 128) {
    m_names.emplace_back(name, index);
    m_nextName = m_names.size();
  }
  return index;
}

int ZQResultSet::columnIndexForName(const QString& name) const {
  return columnIndexForName(name.toUtf8().constData());
}

QString ZQResultSet::columnNameForIndex(int index) const {
  if (!m_stmt || index < 0 || index >= columnCount()) return {};
  return QString::fromUtf8(sqlite3_column_name(m_stmt, index));
}

bool ZQResultSet::validColumn(int index) const { return m_stmt && m_hasRow && index >= 0 && index < m_rowColumns; }

bool ZQResultSet::columnIsNull(int index) const {
  return !validColumn(index) || sqlite3_column_type(m_stmt, index) == SQLITE_NULL;
}

int ZQResultSet::intForColumn(int index) const {
  return validColumn(index) ? sqlite3_column_int(m_stmt, index) : 0;
}

qint64 ZQResultSet::longLongForColumn(int index) const {
  return validColumn(index) ? sqlite3_column_int64(m_stmt, index) : 0;
}

double ZQResultSet::doubleForColumn(int index) const {
  return validColumn(index) ? sqlite3_column_double(m_stmt, index) : 0.0;
}

QString ZQResultSet::stringForColumn(int index) const {
  if (!validColumn(index)) return {};
  // The file stores UTF-8: reading it as such spares SQLite a conversion of its own. Only
  // a column without text asks for its type: NULL reads as a null QString.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
  if (!text) return sqlite3_column_type(m_stmt, index) == SQLITE_NULL ? QString() : QString(QLatin1String(""));
  const int bytes = sqlite3_column_bytes(m_stmt, index);
  if (bytes == 0) return QString(QLatin1String(""));
  return QString::fromUtf8(text, bytes);
}

QByteArray ZQResultSet::dataForColumn(int index) const {
  if (!validColumn(index) || sqlite3_column_type(m_stmt, index) == SQLITE_NULL) return {};
  const void* blob = sqlite3_column_blob(m_stmt, index);
  const int bytes = sqlite3_column_bytes(m_stmt, index);
  return QByteArray(static_cast<const char*>(blob), bytes);
}

}  // namespace zq
