#pragma once
// A server strategy: a named value the app looks up by its mark.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQStrategy : public ZQBaseModel {
 public:
  QString name;
  qint64 quantity = 0;
  QString incDecValue;  // the value; its users read it as a number
  QString strategyMark;
  qint64 type = 0;
  QString productId;
  QString displayName;
  double money = 0;
  double coin = 0;

  // Empty list for a reply that is not an object; no result when its "list" is not an array.
  static ZQOptionalList<ZQStrategy> getStrategyListWithDatasource(const QJsonValue& reply);
};

}  // namespace zq
