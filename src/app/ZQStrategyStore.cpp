#include "app/ZQStrategyStore.h"

#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQResultSet.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Paths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QHash>
#include <algorithm>
#include <mutex>

Q_LOGGING_CATEGORY(lcStrategyStore, "zq.app.strategy")

namespace zq {

namespace {

// Records from a JSON array of five-key objects, through the one strategy reader.
ZQStrategyList strategiesFromArray(const QJsonArray& array) {
  QJsonObject reply;
  reply.insert(QStringLiteral("list"), array);
  return ZQStrategy::getStrategyListWithDatasource(reply).value_or(ZQStrategyList());
}

// The elements of a stored row whose mark is `mark`, as records, in stored order.
ZQStrategyList rowElementsWithMark(const QJsonArray& row, const QString& mark) {
  QJsonArray matches;
  for (const QJsonValue& element : row) {
    if (element.toObject().value(QLatin1String("strategyMark")).toString() == mark) matches.append(element);
  }
  return matches.isEmpty() ? ZQStrategyList() : strategiesFromArray(matches);
}

QJsonArray rowValue(const ZQStrategyList& strategies) {
  QJsonArray array;
  for (const auto& s : strategies) {
    if (!s || s->strategyMark.isEmpty()) continue;
    array.append(QJsonObject{{QStringLiteral("name"), s->name},
                             {QStringLiteral("incDecValue"), s->incDecValue},
                             {QStringLiteral("quantity"), s->quantity},
                             {QStringLiteral("strategyMark"), s->strategyMark},
                             {QStringLiteral("type"), s->type}});
  }
  return array;
}

}  // namespace

ZQStrategyStore& ZQStrategyStore::shareStrategyStore() {
  static ZQStrategyStore* store = new ZQStrategyStore;  // lives until the process ends
  return *store;
}

ZQStrategyStore::ZQStrategyStore() {
  // The table lives in the database under the current root; a new root needs it again.
  Paths::onRootChanged([this] { m_tableReady = false; });
  createTable();
}

const QMap<QString, qint64>& ZQStrategyStore::strategyTypeDict() {
  if (m_typeDictLoaded) return m_strategyTypeDict;
  m_typeDictLoaded = true;
  const auto bytes = files::readAll(Paths::resource(QStringLiteral("strategies/Strategy.json")));
  const QJsonObject map = bytes ? QJsonDocument::fromJson(*bytes).object() : QJsonObject();
  if (map.isEmpty()) qCWarning(lcStrategyStore) << "no built-in mark-to-type map";
  for (auto it = map.begin(); it != map.end(); ++it) {
    if (it.value().isDouble()) m_strategyTypeDict.insert(it.key(), qint64(it.value().toDouble()));
  }
  return m_strategyTypeDict;
}

bool ZQStrategyStore::createTable() {
  if (m_tableReady) return true;
  m_tableReady = ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(ZQStatement(
      "create table if not exists STRATEGY_TABLE (id TEXT NOT NULL, json TEXT NOT NULL, "
      "createdTime REAL NOT NULL, PRIMARY KEY(id))"));
  return m_tableReady;
}

bool ZQStrategyStore::saveWithStrategies(const ZQStrategyList& strategies, qint64 type) {
  if (!createTable()) return false;
  const QString json = QString::fromUtf8(QJsonDocument(rowValue(strategies)).toJson(QJsonDocument::Compact));
  return ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(
      ZQStatement("insert or replace into STRATEGY_TABLE (id, json, createdTime) values (?, ?, ?)",
                  {QString::number(type), json, Clock::current()->nowSeconds()}));
}

QJsonArray ZQStrategyStore::storedRow(const QString& rowId) {
  if (!createTable()) return {};
  QByteArray json;
  ZQDBManager::shareDBManager().dbOperation().queryValuesBySqlString(
      ZQStatement("select json from STRATEGY_TABLE where id = ?", {rowId}), [&](ZQResultSet* rs) {
        if (rs && rs->next()) json = rs->dataForColumn(0);
      });
  if (json.isEmpty()) return {};
  const QJsonDocument doc = QJsonDocument::fromJson(json);
  if (!doc.isArray()) {
    qCWarning(lcStrategyStore) << "stored strategies of type" << rowId << "are unreadable";
    return {};
  }
  return doc.array();
}

bool ZQStrategyStore::hasStoredRowForType(qint64 type) {
  if (!createTable()) return false;
  bool found = false;
  ZQDBManager::shareDBManager().dbOperation().queryValuesBySqlString(
      ZQStatement("select 1 from STRATEGY_TABLE where id = ?", {QString::number(type)}),
      [&](ZQResultSet* rs) { found = rs && rs->next(); });
  return found;
}

ZQStrategyList ZQStrategyStore::quaryStrategyWithStrategyMark(const QString& mark) {
  const auto& dict = strategyTypeDict();
  const auto it = dict.constFind(mark);
  if (it == dict.constEnd()) return {};
  ZQStrategyList matches = rowElementsWithMark(storedRow(QString::number(it.value())), mark);
  std::stable_sort(matches.begin(), matches.end(),
                   [](const auto& a, const auto& b) { return a->quantity < b->quantity; });
  return matches;
}

ZQStrategyList ZQStrategyStore::quaryStrategyServerAndLocalWithStrategyMark(const QString& mark) {
  ZQStrategyList server = quaryStrategyWithStrategyMark(mark);
  return server.isEmpty() ? quaryStrategyLocalWithStrategyMark(mark) : server;
}

ZQStrategyList ZQStrategyStore::quaryStrategyLocalWithStrategyMark(const QString& mark) {
  // Copies of the mark's records only.
  ZQStrategyList matches;
  for (const auto& s : *builtInList(QStringLiteral("DefaultStrategy.json"))) {
    if (s->strategyMark == mark) matches.append(std::make_shared<ZQStrategy>(*s));
  }
  return matches;
}

ZQStrategyList ZQStrategyStore::quaryStrategyWithStrategyMark(const QString& mark, const QString& typeStr) {
  return rowElementsWithMark(storedRow(typeStr), mark);
}

ZQStrategyList ZQStrategyStore::readBuiltInList(const QString& fileName) {
  const auto list = builtInList(fileName);
  ZQStrategyList out;
  out.reserve(list->size());
  for (const auto& s : *list) out.append(std::make_shared<ZQStrategy>(*s));
  return out;
}

std::shared_ptr<const ZQStrategyList> ZQStrategyStore::builtInList(const QString& fileName) {
  // The resources are a read-only bundle that never changes while the app runs: each file
  // is parsed at its first read and kept for the process (rows look their tag colours up
  // here at every bind). A file that could not be read is not kept, so it is tried again.
  static std::mutex mutex;
  static QHash<QString, std::shared_ptr<const ZQStrategyList>> parsed;
  constexpr qsizetype kMaxParsedFiles = 8;
  {
    std::lock_guard lock(mutex);
    if (const auto it = parsed.constFind(fileName); it != parsed.constEnd()) return *it;
  }
  const auto bytes = files::readAll(Paths::resource(QStringLiteral("strategies/") + fileName));
  const QJsonDocument doc = bytes ? QJsonDocument::fromJson(*bytes) : QJsonDocument();
  if (!doc.isArray()) {
    qCWarning(lcStrategyStore).noquote() << "built-in list" << fileName << "is missing or unreadable";
    static const auto empty = std::make_shared<const ZQStrategyList>();
    return empty;
  }
  auto list = std::make_shared<const ZQStrategyList>(strategiesFromArray(doc.array()));
  std::lock_guard lock(mutex);
  if (parsed.size() < kMaxParsedFiles) parsed.insert(fileName, list);
  return list;
}

}  // namespace zq
