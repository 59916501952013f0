#pragma once
// One point record: points earned by a task (record type 1) or spent on an exchange (2).
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQTaskHistory : public ZQBaseModel {
 public:
  qint64 pointId = 0;  // "id"
  qint64 point = 0;
  QString name;          // "entityName"
  double createTime = 0;  // milliseconds since 1970

  static std::shared_ptr<ZQTaskHistory> initWithDict(const QJsonObject& dict);
  // The records of the reply's top-level "list", in order; empty for any other shape.
  static ZQList<ZQTaskHistory> parseObjectsFromJson(const QJsonValue& reply);
};

}  // namespace zq
