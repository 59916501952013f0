#include "data/ZQKeyValueStore.h"

#include "base/JSONParser.h"
#include "data/ZQDBQueue.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "data/ZQSql.h"
#include "platform/foundation/Clock.h"

#include <QJsonArray>
#include <cmath>

namespace zq {

namespace {

ZQKeyValueItem itemFromRow(const ZQResultSet& rs, bool keepRawText, bool* parsed) {
  ZQKeyValueItem item;
  item.itemId = rs.stringForColumn(0);
  // The stored UTF-8 is parsed as it is (as text it would be converted there and back);
  // bytes that are no valid UTF-8 are read as text, their bad sequences replaced.
  auto value = JSONObject(rs.dataForColumn(1));
  const QString text = value.value ? QString() : rs.stringForColumn(1);
  if (!value.value && !text.isNull()) value = JSONObject(text);
  *parsed = value.value.has_value();
  if (value.value) {
    item.itemObject = *value.value;
  } else if (keepRawText) {
    item.itemObject = text;
  }
  item.createdSeconds = rs.doubleForColumn(2);
  item.createdTime = keyValueDate(item.createdSeconds);
  return item;
}

}  // namespace

QDateTime keyValueDate(double seconds) {
  if (!std::isfinite(seconds)) seconds = 0;
  return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), Qt::UTC);
}

ZQKeyValueStore::ZQKeyValueStore(const QString& dbPath)
    : m_path(dbPath), m_queue(std::make_unique<ZQDBQueue>(dbPath, QStringLiteral("zq.kv"))) {}

ZQKeyValueStore::~ZQKeyValueStore() = default;

bool ZQKeyValueStore::isOpen() const { return m_queue->isOpen(); }

void ZQKeyValueStore::createTableWithName(const QString& tableName) {
  const auto statement = ZQStatement::onTable(
      "CREATE TABLE IF NOT EXISTS %T (id TEXT NOT NULL, json TEXT NOT NULL, createdTime TEXT NOT NULL, "
      "PRIMARY KEY(id))",
      tableName);
  if (!statement.isValid()) return;
  m_queue->inDatabase([&](ZQDatabase& db) { db.executeUpdate(statement); });
}

bool ZQKeyValueStore::isTableExists(const QString& tableName) {
  if (!isSafeSqlIdentifier(tableName)) return false;
  bool exists = false;
  m_queue->inDatabase([&](ZQDatabase& db) { exists = db.tableExists(tableName); });
  return exists;
}

void ZQKeyValueStore::putObject(const QJsonValue& value, const QString& objectId, const QString& tableName) {
  if (objectId.isNull()) return;
  const auto text = stringWithJSONObject(value);
  if (!text.value) return;
  const auto statement = ZQStatement::onTable("REPLACE INTO %T (id, json, createdTime) VALUES (?, ?, ?)", tableName,
                                              {objectId, *text.value, Clock::current()->nowSeconds()});
  if (!statement.isValid()) return;
  m_queue->inDatabase([&](ZQDatabase& db) { db.executeUpdate(statement); });
}

void ZQKeyValueStore::putString(const QString& text, const QString& objectId, const QString& tableName) {
  if (text.isNull()) return;
  putObject(QJsonArray{text}, objectId, tableName);
}

std::optional<ZQKeyValueItem> ZQKeyValueStore::getKeyValueItemById(const QString& objectId,
                                                                  const QString& tableName) {
  if (objectId.isNull()) return std::nullopt;
  const auto query =
      ZQStatement::onTable("SELECT id, json, createdTime FROM %T WHERE id = ? LIMIT 1", tableName, {objectId});
  if (!query.isValid()) return std::nullopt;
  std::optional<ZQKeyValueItem> out;
  m_queue->inDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(query);
    if (!rs || !rs->next()) return;
    bool parsed = false;
    auto item = itemFromRow(*rs, false, &parsed);
    if (parsed) out = std::move(item);
  });
  return out;
}

std::optional<double> ZQKeyValueStore::getCreatedSecondsById(const QString& objectId, const QString& tableName) {
  if (objectId.isNull()) return std::nullopt;
  const auto query = ZQStatement::onTable("SELECT createdTime FROM %T WHERE id = ? LIMIT 1", tableName, {objectId});
  if (!query.isValid()) return std::nullopt;
  std::optional<double> out;
  m_queue->inDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(query);
    if (rs && rs->next()) out = rs->doubleForColumn(0);
  });
  return out;
}

std::optional<QJsonValue> ZQKeyValueStore::getObjectById(const QString& objectId, const QString& tableName) {
  auto item = getKeyValueItemById(objectId, tableName);
  if (!item) return std::nullopt;
  return item->itemObject;
}

QString ZQKeyValueStore::getStringById(const QString& objectId, const QString& tableName) {
  const auto value = getObjectById(objectId, tableName);
  if (!value || !value->isArray()) return {};
  const QJsonValue first = value->toArray().at(0);
  return first.isString() ? first.toString() : QString();
}

QList<ZQKeyValueItem> ZQKeyValueStore::getAllItemsFromTable(const QString& tableName) {
  const auto query = ZQStatement::onTable("SELECT id, json, createdTime FROM %T ORDER BY rowid", tableName);
  QList<ZQKeyValueItem> items;
  if (!query.isValid()) return items;
  m_queue->inDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(query);
    if (!rs) return;
    bool parsed = false;
    while (rs->next()) items.append(itemFromRow(*rs, true, &parsed));
  });
  return items;
}

void ZQKeyValueStore::deleteObjectById(const QString& objectId, const QString& tableName) {
  if (objectId.isNull()) return;
  const auto statement = ZQStatement::onTable("DELETE FROM %T WHERE id = ?", tableName, {objectId});
  if (!statement.isValid()) return;
  m_queue->inDatabase([&](ZQDatabase& db) { db.executeUpdate(statement); });
}

void ZQKeyValueStore::clearTable(const QString& tableName) {
  const auto statement = ZQStatement::onTable("DELETE FROM %T", tableName);
  if (!statement.isValid()) return;
  // A table never created has nothing to clear; skip it without a failing statement.
  m_queue->inDatabase([&](ZQDatabase& db) {
    if (db.tableExists(tableName)) db.executeUpdate(statement);
  });
}

void ZQKeyValueStore::modifyTableDataCrateTimeToClearCache(const QString& tableName) {
  const auto statement = ZQStatement::onTable("UPDATE %T SET createdTime = 0", tableName);
  if (!statement.isValid()) return;
  // A table never created has nothing to clear; skip it without a failing statement.
  m_queue->inDatabase([&](ZQDatabase& db) {
    if (db.tableExists(tableName)) db.executeUpdate(statement);
  });
}

void ZQKeyValueStore::cleanDataCrateTimeWithId(const QString& objectId, const QString& tableName) {
  if (objectId.isNull()) return;
  const auto statement = ZQStatement::onTable("UPDATE %T SET createdTime = 0 WHERE id = ?", tableName, {objectId});
  if (!statement.isValid()) return;
  m_queue->inDatabase([&](ZQDatabase& db) { db.executeUpdate(statement); });
}

}  // namespace zq
