#pragma once
// The server strategies kept on the device: one row per strategy type in the table
// "STRATEGY_TABLE" of the main database (row id = the type number as decimal text, value =
// a JSON array of the type's strategies), and the lookup by mark that the rest of the app
// uses. A built-in map ("Strategy.json") says which type a mark belongs to; the built-in
// default strategies ("DefaultStrategy.json") stand in where the server delivered nothing.
#include "models/ZQStrategy.h"

#include <QHash>
#include <QJsonArray>
#include <QMap>
#include <QString>
#include <memory>
#include <mutex>

namespace zq {

using ZQStrategyList = ZQList<ZQStrategy>;

class ZQStrategyStore {
 public:
  static ZQStrategyStore& shareStrategyStore();

  // Mark → strategy type, read from the resources on first use and kept.
  const QMap<QString, qint64>& strategyTypeDict();
  // Creates "STRATEGY_TABLE" when missing; true when it exists afterwards.
  bool createTable();

  // Replaces the stored row of `type` with these strategies (in this order). A strategy
  // without a mark is skipped (it could never be looked up). True when written.
  bool saveWithStrategies(const ZQStrategyList& strategies, qint64 type);

  // Whether a row is stored for the type (server rows or defaults saved earlier).
  bool hasStoredRowForType(qint64 type);

  // The stored strategies of the mark (in its mapped type's row), ordered by quantity;
  // equal quantities keep their stored order. Empty when nothing is stored.
  ZQStrategyList quaryStrategyWithStrategyMark(const QString& mark);
  // As above; when that is empty, the built-in defaults of the mark.
  ZQStrategyList quaryStrategyServerAndLocalWithStrategyMark(const QString& mark);
  // The built-in defaults of the mark only, in file order.
  ZQStrategyList quaryStrategyLocalWithStrategyMark(const QString& mark);
  // The strategies of the mark in the row `typeStr`, in stored order, without the map.
  ZQStrategyList quaryStrategyWithStrategyMark(const QString& mark, const QString& typeStr);

  // A built-in list of strategies (a JSON array of five-key objects) from the resources'
  // "strategies" folder; empty when missing or unreadable. A file is parsed once and kept
  // for the process (the resources never change while the app runs); every call gets its
  // own records.
  static ZQStrategyList readBuiltInList(const QString& fileName);

  static constexpr const char* kTableName = "STRATEGY_TABLE";

 private:
  ZQStrategyStore();
  QJsonArray storedRow(const QString& rowId);
  // Whether a row id is kept in the in-memory copy: only the types the built-in map names,
  // so that the copy stays as small as the table (ids asked for by other callers are read
  // from the database each time).
  bool isKeptRowId(const QString& rowId);
  // The kept parse of a built-in list, shared and never edited.
  static std::shared_ptr<const ZQStrategyList> builtInList(const QString& fileName);

  bool m_typeDictLoaded = false;
  QMap<QString, qint64> m_strategyTypeDict;
  bool m_tableReady = false;
  // The stored rows of the mapped types as last read or written (an empty array for a type
  // with no row), so that screens that look strategies up while they are built do not wait
  // on the database. Every write of the table goes through saveWithStrategies, which keeps
  // the copy; a new root drops it.
  std::mutex m_rowsMutex;
  QHash<QString, QJsonArray> m_rows;
};

}  // namespace zq
