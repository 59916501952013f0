#pragma once
// A key-value store over tables of the database file: each table holds rows of a key
// ("id"), the value as compact JSON text ("json") and the time of the row's last write
// ("createdTime", seconds since 1970 as a floating-point number; 0 marks the row expired).
//
// The store has a connection and a serial queue of its own; every operation runs there
// while the caller waits. Table names come from the callers at run time, so a name that is
// not made of letters, digits and underscores makes the operation do nothing. No operation
// reports failure: a failing statement is logged by the connection and changes nothing.
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace zq {

class ZQDBQueue;

// One row as read back.
struct ZQKeyValueItem {
  QString itemId;
  QJsonValue itemObject;  // the parsed value; a bare number or text is accepted
  QDateTime createdTime;  // UTC; the epoch for an expired row
  double createdSeconds = 0;
};

// The text a row's stored array holds first, with the row's time.
template <typename Text>
struct ZQKeyValueText {
  Text text;
  double createdSeconds = 0;
};

class ZQKeyValueStore {
 public:
  // Opens (or creates) the file at `dbPath` with a connection of its own.
  explicit ZQKeyValueStore(const QString& dbPath);
  ~ZQKeyValueStore();
  ZQKeyValueStore(const ZQKeyValueStore&) = delete;
  ZQKeyValueStore& operator=(const ZQKeyValueStore&) = delete;

  bool isOpen() const;
  const QString& dbPath() const { return m_path; }

  // Creates the table when it does not exist yet.
  void createTableWithName(const QString& tableName);
  bool isTableExists(const QString& tableName);

  // Writes `value` (any JSON value, bare ones included) under `objectId`, replacing the
  // row with createdTime = now. A value that cannot be written as JSON (undefined,
  // infinities, NaN) writes nothing and leaves the earlier row as it was.
  void putObject(const QJsonValue& value, const QString& objectId, const QString& tableName);
  // Writes the text wrapped in a one-element array; nothing for a null text.
  void putString(const QString& text, const QString& objectId, const QString& tableName);

  // The row of the key; nothing when there is none or its text is not JSON.
  std::optional<ZQKeyValueItem> getKeyValueItemById(const QString& objectId, const QString& tableName);
  // The createdTime of the key's row, without reading or parsing its value; nothing when
  // there is no row.
  std::optional<double> getCreatedSecondsById(const QString& objectId, const QString& tableName);
  std::optional<QJsonValue> getObjectById(const QString& objectId, const QString& tableName);
  // Element 0 of the stored array when it is a text; a null QString otherwise.
  QString getStringById(const QString& objectId, const QString& tableName);
  // The same text with the row's time; nothing when there is no row or no such text. A
  // value stored as a one-text array (as putString writes it) is read without a parse.
  std::optional<ZQKeyValueText<QString>> getStringItemById(const QString& objectId, const QString& tableName);
  // The same as UTF-8, for a caller that parses the text: no conversion to QString and back.
  std::optional<ZQKeyValueText<QByteArray>> getUtf8StringItemById(const QString& objectId, const QString& tableName);
  // Every row in the order it was put (a replaced row counts as put last); a row whose
  // text is not JSON keeps its raw text as its value.
  QList<ZQKeyValueItem> getAllItemsFromTable(const QString& tableName);

  void deleteObjectById(const QString& objectId, const QString& tableName);
  // Deletes every row; the table stays.
  void clearTable(const QString& tableName);

  // Expires every row of the table (createdTime = 0), keeping the values.
  void modifyTableDataCrateTimeToClearCache(const QString& tableName);
  // Expires the row of one key, keeping its value.
  void cleanDataCrateTimeWithId(const QString& objectId, const QString& tableName);

 private:
  QString m_path;
  std::unique_ptr<ZQDBQueue> m_queue;
};

// The date of a stored createdTime (seconds since 1970, UTC).
QDateTime keyValueDate(double seconds);

}  // namespace zq
