#pragma once
// Direct access to a database file through sqlite3, independent of the code under test:
// the tests inspect files and build older-version fixtures with it.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <map>
#include <sqlite3.h>
#include <vector>

namespace zq::test {

class RawDb {
 public:
  explicit RawDb(const QString& path);
  ~RawDb();
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Runs statements (several allowed); false with the message in error().
  bool exec(const QString& sql);
  // Rows of a query, each column as a QVariant (NULL → invalid QVariant).
  std::vector<QVariantList> rows(const QString& sql, const QVariantList& values = {});
  // First column of the first row, or an invalid QVariant.
  QVariant value(const QString& sql, const QVariantList& values = {});
  const QString& error() const { return m_error; }

  struct Column {
    QString name, type, defaultValue;
    bool notNull = false;
    int pk = 0;
    bool operator==(const Column&) const = default;
  };
  struct Table {
    std::vector<Column> columns;
    // Column lists of unique constraints (not counting the primary key).
    std::vector<QStringList> unique;
    // "column>table.column update-action" for each declared reference.
    QStringList references;
  };
  // Every table of the file, by name.
  std::map<QString, Table> schema();
  QStringList tableNames();

 private:
  sqlite3* m_db = nullptr;
  QString m_error;
};

}  // namespace zq::test
