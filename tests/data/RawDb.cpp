#include "RawDb.h"

namespace zq::test {

RawDb::RawDb(const QString& path) { sqlite3_open(path.toUtf8().constData(), &m_db); }

RawDb::~RawDb() { sqlite3_close_v2(m_db); }

bool RawDb::exec(const QString& sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
  // A run without a message clears the text left by an earlier failure. The buffer belongs to
  // SQLite, so it is copied before sqlite3_free.
  m_error = message ? QString::fromUtf8(message) : QString();
  sqlite3_free(message);
  return rc == SQLITE_OK;
}

std::vector<QVariantList> RawDb::rows(const QString& sql, const QVariantList& values) {
  std::vector<QVariantList> out;
  sqlite3_stmt* stmt = nullptr;
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
    m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    return out;
  }
  for (int i = 0; i < values.size(); ++i) {
    const QVariant& v = values[i];
    if (!v.isValid()) {
      sqlite3_bind_null(stmt, i + 1);
    } else if (v.typeId() == QMetaType::Double) {
      sqlite3_bind_double(stmt, i + 1, v.toDouble());
    } else if (v.typeId() == QMetaType::QString) {
      const QByteArray s = v.toString().toUtf8();
      // SQLITE_TRANSIENT makes SQLite copy the bytes, because s is gone before the statement is
      // stepped.
      sqlite3_bind_text(stmt, i + 1, s.constData(), int(s.size()), SQLITE_TRANSIENT);
    } else {
      // Integers and booleans share this branch, so true is bound as 1.
      sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
    }
  }
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    QVariantList row;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_NULL: row.append(QVariant()); break;
        case SQLITE_INTEGER: row.append(qint64(sqlite3_column_int64(stmt, c))); break;
        case SQLITE_FLOAT: row.append(sqlite3_column_double(stmt, c)); break;
        // Text and blobs both end up here and come back as a QString.
        default:
          row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
      }
    }
    out.push_back(row);
  }
  sqlite3_finalize(stmt);
  return out;
}

QVariant RawDb::value(const QString& sql, const QVariantList& values) {
  auto r = rows(sql, values);
  return r.empty() || r.front().isEmpty() ? QVariant() : r.front().front();
}

QStringList RawDb::tableNames() {
  QStringList names;
  for (const auto& row : rows(QStringLiteral("select name from sqlite_master where type='table' order by name")))
    names << row[0].toString();
  return names;
}

std::map<QString, RawDb::Table> RawDb::schema() {
  std::map<QString, Table> out;
  for (const QString& name : tableNames()) {
    // Indexing creates the entry, so the table is listed before any column is read.
    Table& table = out[name];
    for (const auto& r : rows(QStringLiteral("select name, type, \"notnull\", dflt_value, pk from pragma_table_info(?)"), {name})) {
      table.columns.push_back({r[0].toString(), r[1].toString(), r[3].isValid() ? r[3].toString() : QString(),
                               r[2].toInt() != 0, r[4].toInt()});
    }
    // Origin 'u' keeps the indexes made by UNIQUE constraints and leaves out primary keys and
    // separately created indexes.
    for (const auto& idx : rows(QStringLiteral("select name from pragma_index_list(?) where origin = 'u' order by name"), {name})) {
      QStringList cols;
      for (const auto& c : rows(QStringLiteral("select name from pragma_index_info(?) order by seqno"), {idx[0]}))
        cols << c[0].toString();
      table.unique.push_back(cols);
    }
    for (const auto& fk : rows(QStringLiteral("select \"from\", \"table\", \"to\", on_update from pragma_foreign_key_list(?)"), {name}))
      table.references << fk[0].toString() + '>' + fk[1].toString() + '.' + fk[2].toString() + ' ' + fk[3].toString();
  }
  return out;
}

}  // namespace zq::test
