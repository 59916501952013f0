#pragma once
// One book the user bought, as the bought-books list shows it.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQBuyBook : public ZQBaseModel {
 public:
  qint64 pId = 0;  // book id
  QString name;
  QString desc;
  QString author;
  QString cover;
  QString type;  // kind of the bought item, kept as the reply gives it
  qint64 playCount = 0;
  QString announcer;
  qint64 state = 0;     // 1 still being updated, 2 finished
  qint64 payType = 0;   // 0 free
  qint64 strategy = 0;  // raw membership bits

  // None for a reply that is not an object; an empty list when its "list" is missing, not
  // an array or empty; elements that are not objects are skipped.
  static ZQOptionalList<ZQBuyBook> getBuyBookWithData(const QJsonValue& reply);
  // None when `value` is not an object.
  static std::shared_ptr<ZQBuyBook> getBuyBookDetailWithDataSource(const QJsonValue& value);
};

}  // namespace zq
