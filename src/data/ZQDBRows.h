#pragma once
// Small helpers shared by the table operations of ZQDBManager: binding texts, the clock,
// and reading single values or lists of records from a query.
#include "data/ZQDBOperation.h"
#include "data/ZQResultSet.h"
#include "models/ZQBaseModel.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace zq::dbrows {

// An absent (null) text binds as NULL, any other text as itself.
inline QVariant textOrNull(const QString& text) { return text.isNull() ? QVariant() : QVariant(text); }
// Never NULL: an absent text binds as the empty text.
inline QVariant textOrEmpty(const QString& text) { return text.isNull() ? QVariant(QString("")) : QVariant(text); }
// A stored NULL text reads as `fallback`.
inline QString textOr(const ZQResultSet& rs, const char* column, const QString& fallback) {
  const int index = rs.columnIndexForName(column);
  return rs.columnIsNull(index) ? fallback : rs.stringForColumn(index);
}
inline QString textOr(const ZQResultSet& rs, int index, const QString& fallback) {
  return rs.columnIsNull(index) ? fallback : rs.stringForColumn(index);
}

// Seconds since 1970 with fraction, from the installed clock.
double nowSeconds();

// The first row's first column, or nothing when the query found no row (or failed).
std::optional<qint64> firstInt(ZQDBOperation& db, const ZQStatement& query);
std::optional<double> firstDouble(ZQDBOperation& db, const ZQStatement& query);

// One record per row, built by `make` (which may skip a row by returning null).
template <class T>
ZQList<T> readList(ZQDBOperation& db, const ZQStatement& query,
                   const std::function<std::shared_ptr<T>(const ZQResultSet&)>& make) {
  ZQList<T> out;
  db.queryValuesBySqlString(query, [&](ZQResultSet* rs) {
    while (rs && rs->next()) {
      if (auto record = make(*rs)) out.append(std::move(record));
    }
  });
  return out;
}

// The first row's record, or null.
template <class T>
std::shared_ptr<T> readOne(ZQDBOperation& db, const ZQStatement& query,
                           const std::function<std::shared_ptr<T>(const ZQResultSet&)>& make) {
  std::shared_ptr<T> out;
  db.queryValuesBySqlString(query, [&](ZQResultSet* rs) {
    if (rs && rs->next()) out = make(*rs);
  });
  return out;
}

}  // namespace zq::dbrows
