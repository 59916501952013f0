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
  Paths::onRootChanged([this] {
    m_tableReady = false;
    std::lock_guard lock(m_rowsMutex);
    m_rows.clear();
  });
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
  const QJsonArray row = rowValue(strategies);
  const QString rowId = QString::number(type);
  const QString json = QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact));
  const bool saved = ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(
      ZQStatement("insert or replace into STRATEGY_TABLE (id, json, createdTime) values (?, ?, ?)",
                  {rowId, json, Clock::current()->nowSeconds()}));
  if (isKeptRowId(rowId)) {
    // A failed write leaves the stored row unknown: it is read again at the next lookup.
    std::lock_guard lock(m_rowsMutex);
    if (saved) m_rows.insert(rowId, row);
    else m_rows.remove(rowId);
  }
  return saved;
}

bool ZQStrategyStore::isKeptRowId(const QString& rowId) {
  bool ok = false;
  const qint64 type = rowId.toLongLong(&ok);
  // The canonical decimal text only: "07" or " 7" is another row id in the table.
  if (!ok || rowId != QString::number(type)) return false;
  const auto& dict = strategyTypeDict();
  return std::find(dict.cbegin(), dict.cend(), type) != dict.cend();
}

QJsonArray ZQStrategyStore::storedRow(const QString& rowId) {
  if (!createTable()) return {};
  const bool kept = isKeptRowId(rowId);
  if (kept) {
    std::lock_guard lock(m_rowsMutex);
    if (const auto it = m_rows.constFind(rowId); it != m_rows.constEnd()) return *it;
  }
  QByteArray json;
  bool answered = false;
  ZQDBManager::shareDBManager().dbOperation().queryValuesBySqlString(
      ZQStatement("select json from STRATEGY_TABLE where id = ?", {rowId}), [&](ZQResultSet* rs) {
        answered = rs != nullptr;
        if (rs && rs->next()) json = rs->dataForColumn(0);
      });
  QJsonArray row;
  if (!json.isEmpty()) {
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (doc.isArray()) row = doc.array();
    else qCWarning(lcStrategyStore) << "stored strategies of type" << rowId << "are unreadable";
  }
  // A query that could not run says nothing about the row: it is asked again next time.
  if (kept && answered) {
    std::lock_guard lock(m_rowsMutex);
    m_rows.insert(rowId, row);
  }
  return row;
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
