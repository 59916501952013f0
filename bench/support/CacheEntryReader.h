#pragma once
// A floor's bare read of the JSON cache: one sqlite3 connection to the app's database and
// one statement on the cache table, made once (as the app's are), and each entry read by
// its key; and the object an entry holds (the cache keeps a reply as its text, sometimes
// wrapped in a one-element array).
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <sqlite3.h>

namespace zq::bench {

class CacheEntryReader {
 public:
  CacheEntryReader() {
    sqlite3_open_v2(ZQDBOperation::defaultDBFilePath().toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = QByteArray("select json from ") + ZQSimpleDBCache::kTableName + " where id = ?";
    sqlite3_prepare_v2(m_db, sql.constData(), -1, &m_statement, nullptr);
  }
  ~CacheEntryReader() {
    sqlite3_finalize(m_statement);
    sqlite3_close(m_db);
  }
  CacheEntryReader(const CacheEntryReader&) = delete;
  CacheEntryReader& operator=(const CacheEntryReader&) = delete;

  // The stored bytes of `key`; empty without an entry.
  QByteArray entry(const QString& key) {
    const QByteArray k = key.toUtf8();
    sqlite3_reset(m_statement);
    sqlite3_bind_text(m_statement, 1, k.constData(), int(k.size()), SQLITE_STATIC);
    if (sqlite3_step(m_statement) != SQLITE_ROW) return {};
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, 0)), sqlite3_column_bytes(m_statement, 0));
  }

  static QJsonObject storedObject(const QByteArray& stored) {
    const QJsonDocument document = QJsonDocument::fromJson(stored);
    QJsonValue value = document.isArray() ? document.array().at(0) : QJsonValue(document.object());
    if (value.isString()) value = QJsonDocument::fromJson(value.toString().toUtf8()).object();
    return value.toObject();
  }

 private:
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_statement = nullptr;
};

}  // namespace zq::bench
