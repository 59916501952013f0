/*
 * Keeps JSON values in SQLite tables by turning each call into one statement for the named table
 * and running it as a block on the store's queue. A put serialises the value and stamps it with
 * the clock's time; a read selects the row, converts it inside the block and hands the result out
 * through a captured local. Those captures by reference hold because the caller waits for the
 * block to end. Expiry just sets the stored time to 0: reads still return such a row, so judging
 * its age is left to the caller.
 */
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

// Expects the current row to carry id, json and createdTime as columns 0, 1 and 2, so a query
// feeding it must select them in that order. When the value does not parse and the raw text is not
// kept, itemObject stays a JSON null, the same as for a stored `null`; `parsed` tells the two
// apart.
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
    // The raw text becomes a JSON string, so a row holding abc and one holding "abc" with its
    // quotes look alike to the caller.
    item.itemObject = text;
  }
  // The column is declared TEXT, so SQLite holds the time as text and it is read back as a number
  // here.
  item.createdSeconds = rs.doubleForColumn(2);
  item.createdTime = keyValueDate(item.createdSeconds);
  return item;
}

// The text element 0 of a row's stored array holds: the UTF-8 straight from the stored
// bytes when they are a one-text array, else the text of the parsed value; neither when
// the value is no array whose first element is a text.
struct RowText {
  std::optional<QByteArray> utf8;
  std::optional<QString> text;
};

RowText rowText(const ZQResultSet& rs) {
  // A stored ["abc"] ends here with the bytes abc; ["a",1] goes on to the full parse and gives
  // "a".
  if (auto utf8 = soleTextOfJSONArray(rs.dataForColumn(1))) return {std::move(utf8), std::nullopt};
  bool parsed = false;
  const ZQKeyValueItem item = itemFromRow(rs, false, &parsed);
  if (!parsed || !item.itemObject.isArray()) return {};
  // On an empty array at(0) gives an undefined value, which the string test below turns away, so
  // no size check is needed.
  const QJsonValue first = item.itemObject.toArray().at(0);
  if (!first.isString()) return {};
  return {std::nullopt, first.toString()};
}

}  // namespace

QDateTime keyValueDate(double seconds) {
  // Rounding NaN or an infinity to an integer has no defined result, so these become the epoch. A
  // finite 12.3456 gives 12346 ms.
  if (!std::isfinite(seconds)) seconds = 0;
  return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), Qt::UTC);
}

ZQKeyValueStore::ZQKeyValueStore(const QString& dbPath)
    : m_path(dbPath), m_queue(std::make_unique<ZQDBQueue>(dbPath, QStringLiteral("zq.kv"))) {}

// Defined here, where ZQDBQueue is a complete type; the header just declares it, and unique_ptr
// needs the full type to delete it.
ZQKeyValueStore::~ZQKeyValueStore() = default;

bool ZQKeyValueStore::isOpen() const { return m_queue->isOpen(); }

void ZQKeyValueStore::createTableWithName(const QString& tableName) {
  // The text primary key leaves SQLite's implicit rowid in place, which getAllItemsFromTable sorts
  // by.
  const auto statement = ZQStatement::onTable(
      "CREATE TABLE IF NOT EXISTS %T (id TEXT NOT NULL, json TEXT NOT NULL, createdTime TEXT NOT NULL, "
      "PRIMARY KEY(id))",
      tableName);
  if (!statement.isValid()) return;
  m_queue->inDatabase([&](ZQDatabase& db) { db.executeUpdate(statement); });
}

bool ZQKeyValueStore::isTableExists(const QString& tableName) {
  // No statement is built from the name here, so it is checked directly.
  if (!isSafeSqlIdentifier(tableName)) return false;
  bool exists = false;
  m_queue->inDatabase([&](ZQDatabase& db) { exists = db.tableExists(tableName); });
  return exists;
}

void ZQKeyValueStore::putObject(const QJsonValue& value, const QString& objectId, const QString& tableName) {
  // Refuses a null id; an empty one that is not null goes on as a key.
  if (objectId.isNull()) return;
  const auto text = stringWithJSONObject(value);
  if (!text.value) return;
  // REPLACE deletes the old row and inserts a new one with a higher rowid: with a at 1 and b at 2,
  // putting a again moves it to 3, and the listing becomes b, a. The time is taken before the
  // block is queued, so waiting for the queue does not count. The table must already exist, as it
  // is not created here.
  const auto statement = ZQStatement::onTable("REPLACE INTO %T (id, json, createdTime) VALUES (?, ?, ?)", tableName,
                                              {objectId, *text.value, Clock::current()->nowSeconds()});
  if (!statement.isValid()) return;
  m_queue->inDatabase([&](ZQDatabase& db) { db.executeUpdate(statement); });
}

void ZQKeyValueStore::putString(const QString& text, const QString& objectId, const QString& tableName) {
  if (text.isNull()) return;
  // The array is the shape the string getters look for: abc is stored as ["abc"]. An object
  // written with putObject gives them nothing.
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
    // The result set lives and dies inside the block, so its statement is released while the
    // connection is still this block's to use.
    if (!rs || !rs->next()) return;
    bool parsed = false;
    auto item = itemFromRow(*rs, false, &parsed);
    // Without this test a row that is not JSON would come back as a null value instead of as
    // nothing.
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
    // An expired row gives 0, while a missing one leaves the result empty.
    if (rs && rs->next()) out = rs->doubleForColumn(0);
  });
  return out;
}

std::optional<QJsonValue> ZQKeyValueStore::getObjectById(const QString& objectId, const QString& tableName) {
  auto item = getKeyValueItemById(objectId, tableName);
  if (!item) return std::nullopt;
  // A stored JSON `null` comes back as a null value inside the optional, distinct from no row.
  return item->itemObject;
}

namespace {
// Shared by both string getters: `Text` is the form they return and `read` makes it from the row's
// text, running on the queue.
template <typename Text, typename Read>
std::optional<ZQKeyValueText<Text>> readRowText(ZQDBQueue& queue, const QString& objectId, const QString& tableName,
                                                Read read) {
  if (objectId.isNull()) return std::nullopt;
  const auto query =
      ZQStatement::onTable("SELECT id, json, createdTime FROM %T WHERE id = ? LIMIT 1", tableName, {objectId});
  if (!query.isValid()) return std::nullopt;
  std::optional<ZQKeyValueText<Text>> out;
  queue.inDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(query);
    if (!rs || !rs->next()) return;
    RowText found = rowText(*rs);
    // Past this test one of the two fields is set, so `read` may use `text` without checking
    // whenever `utf8` is empty.
    if (!found.utf8 && !found.text) return;
    out = ZQKeyValueText<Text>{read(std::move(found)), rs->doubleForColumn(2)};
  });
  return out;
}
}  // namespace

QString ZQKeyValueStore::getStringById(const QString& objectId, const QString& tableName) {
  const auto item = getStringItemById(objectId, tableName);
  return item ? item->text : QString();
}

std::optional<ZQKeyValueText<QString>> ZQKeyValueStore::getStringItemById(const QString& objectId,
                                                                          const QString& tableName) {
  return readRowText<QString>(*m_queue, objectId, tableName, [](RowText found) {
    return found.utf8 ? QString::fromUtf8(*found.utf8) : *found.text;
  });
}

std::optional<ZQKeyValueText<QByteArray>> ZQKeyValueStore::getUtf8StringItemById(const QString& objectId,
                                                                                 const QString& tableName) {
  return readRowText<QByteArray>(*m_queue, objectId, tableName, [](RowText found) {
    return found.utf8 ? std::move(*found.utf8) : found.text->toUtf8();
  });
}

QList<ZQKeyValueItem> ZQKeyValueStore::getAllItemsFromTable(const QString& tableName) {
  const auto query = ZQStatement::onTable("SELECT id, json, createdTime FROM %T ORDER BY rowid", tableName);
  QList<ZQKeyValueItem> items;
  if (!query.isValid()) return items;
  m_queue->inDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(query);
    if (!rs) return;
    // Required by itemFromRow but not looked at, since rows that fail to parse are listed too.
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
    // Checked in the same block as the delete, so no other operation of this store can run in
    // between.
    if (db.tableExists(tableName)) db.executeUpdate(statement);
  });
}

void ZQKeyValueStore::modifyTableDataCrateTimeToClearCache(const QString& tableName) {
  // Values and rowids are untouched, so getObjectById still finds each value and the listing order
  // stays, while getCreatedSecondsById now gives 0.
  const auto statement = ZQStatement::onTable("UPDATE %T SET createdTime = 0", tableName);
  if (!statement.isValid()) return;
  // A table never created has nothing to clear; skip it without a failing statement.
  m_queue->inDatabase([&](ZQDatabase& db) {
    if (db.tableExists(tableName)) db.executeUpdate(statement);
  });
}

void ZQKeyValueStore::cleanDataCrateTimeWithId(const QString& objectId, const QString& tableName) {
  if (objectId.isNull()) return;
  // An id without a row matches nothing and changes nothing. Unlike the table-wide form, this does
  // not test for the table first, so a missing table makes the statement fail.
  const auto statement = ZQStatement::onTable("UPDATE %T SET createdTime = 0 WHERE id = ?", tableName, {objectId});
  if (!statement.isValid()) return;
  m_queue->inDatabase([&](ZQDatabase& db) { db.executeUpdate(statement); });
}

}  // namespace zq
