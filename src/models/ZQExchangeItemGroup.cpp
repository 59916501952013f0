/*
 * Turns the reply of the points exchange list into groups of goods. parseObjectsFromJson hands
 * each object of the list to the group reader, which hands each object of its subList to the item
 * reader. Elements of another kind are dropped at both levels, so neither list ever holds a null
 * record.
 */
#include "models/ZQExchangeItemGroup.h"

#include <QJsonArray>

#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;
}

std::shared_ptr<ZQExchangeItem> ZQExchangeItem::initWithDict(const QJsonObject& dict) {
  auto item = std::make_shared<ZQExchangeItem>();
  item->itemId = read::int64(dict, L("id"));
  item->point = read::int64(dict, L("point"));
  item->itemCover = read::text(dict, L("cover"));
  item->itemName = read::text(dict, L("name"));
  item->itemDetailUrl = read::text(dict, L("helpUrl"));
  return item;
}

std::shared_ptr<ZQExchangeItemGroup> ZQExchangeItemGroup::initWithDict(const QJsonObject& dict) {
  auto g = std::make_shared<ZQExchangeItemGroup>();
  g->groupName = read::text(dict, L("typeName"));
  // Without a readable subList the loop runs over an empty array: the group is still returned,
  // named but without items.
  for (const QJsonValue& element : read::array(dict, L("subList")).value_or(QJsonArray())) {
    if (element.isObject()) g->items.append(ZQExchangeItem::initWithDict(element.toObject()));
  }
  return g;
}

ZQList<ZQExchangeItemGroup> ZQExchangeItemGroup::parseObjectsFromJson(const QJsonValue& reply) {
  ZQList<ZQExchangeItemGroup> groups;
  for (const QJsonValue& element : read::array(reply.toObject(), L("list")).value_or(QJsonArray())) {
    if (element.isObject()) groups.append(initWithDict(element.toObject()));
  }
  return groups;
}

}  // namespace zq
