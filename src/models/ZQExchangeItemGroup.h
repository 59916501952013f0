#pragma once
// The exchange list of the points system: groups of goods that points can buy.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQExchangeItem : public ZQBaseModel {
 public:
  qint64 itemId = 0;  // "id", sent with the exchange
  qint64 point = 0;   // price in points
  QString itemCover;      // "cover"
  QString itemName;       // "name"
  QString itemDetailUrl;  // "helpUrl"

  static std::shared_ptr<ZQExchangeItem> initWithDict(const QJsonObject& dict);
};

class ZQExchangeItemGroup : public ZQBaseModel {
 public:
  QString groupName;  // "typeName"
  ZQList<ZQExchangeItem> items;  // "subList"

  static std::shared_ptr<ZQExchangeItemGroup> initWithDict(const QJsonObject& dict);
  // The groups of the reply's "list", in order; empty for any other shape.
  static ZQList<ZQExchangeItemGroup> parseObjectsFromJson(const QJsonValue& reply);
};

}  // namespace zq
