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
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    m_db->logFailure("query", QByteArray(sqlite3_sql(m_stmt)));
  }
  return m_hasRow;
}

int ZQResultSet::columnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

int ZQResultSet::columnIndexForName(const QString& name) const {
  if (!m_stmt) return -1;
  if (m_names.isEmpty()) {
    const int count = sqlite3_column_count(m_stmt);
    m_names.reserve(count);
    for (int i = 0; i < count; ++i) m_names.append(QByteArray(sqlite3_column_name(m_stmt, i)).toLower());
  }
  const QByteArray key = name.toUtf8().toLower();
  return int(m_names.indexOf(key));
}

QString ZQResultSet::columnNameForIndex(int index) const {
  if (!m_stmt || index < 0 || index >= columnCount()) return {};
  return QString::fromUtf8(sqlite3_column_name(m_stmt, index));
}

bool ZQResultSet::validColumn(int index) const {
  return m_stmt && m_hasRow && index >= 0 && index < sqlite3_column_count(m_stmt);
}

bool ZQResultSet::columnIsNull(int index) const {
  return !validColumn(index) || sqlite3_column_type(m_stmt, index) == SQLITE_NULL;
}
bool ZQResultSet::columnIsNull(const QString& name) const {
  return columnIsNull(columnIndexForName(name));
}

int ZQResultSet::intForColumn(int index) const {
  return validColumn(index) ? sqlite3_column_int(m_stmt, index) : 0;
}
int ZQResultSet::intForColumn(const QString& name) const {
  return intForColumn(columnIndexForName(name));
}

qint64 ZQResultSet::longLongForColumn(int index) const {
  return validColumn(index) ? sqlite3_column_int64(m_stmt, index) : 0;
}
qint64 ZQResultSet::longLongForColumn(const QString& name) const {
  return longLongForColumn(columnIndexForName(name));
}

double ZQResultSet::doubleForColumn(int index) const {
  return validColumn(index) ? sqlite3_column_double(m_stmt, index) : 0.0;
}
double ZQResultSet::doubleForColumn(const QString& name) const {
  return doubleForColumn(columnIndexForName(name));
}

QString ZQResultSet::stringForColumn(int index) const {
  if (!validColumn(index) || sqlite3_column_type(m_stmt, index) == SQLITE_NULL) return {};
  const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(m_stmt, index));
  const int bytes = sqlite3_column_bytes16(m_stmt, index);
  if (!text) return QString(QLatin1String(""));
  return QString::fromUtf16(text, bytes / int(sizeof(char16_t)));
}
QString ZQResultSet::stringForColumn(const QString& name) const {
  return stringForColumn(columnIndexForName(name));
}

QByteArray ZQResultSet::dataForColumn(int index) const {
  if (!validColumn(index) || sqlite3_column_type(m_stmt, index) == SQLITE_NULL) return {};
  const void* blob = sqlite3_column_blob(m_stmt, index);
  const int bytes = sqlite3_column_bytes(m_stmt, index);
  return QByteArray(static_cast<const char*>(blob), bytes);
}

}  // namespace zq
