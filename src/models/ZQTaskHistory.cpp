#include "models/ZQTaskHistory.h"

#include <QJsonArray>

#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;
}

std::shared_ptr<ZQTaskHistory> ZQTaskHistory::initWithDict(const QJsonObject& dict) {
  auto h = std::make_shared<ZQTaskHistory>();
  h->pointId = read::int64(dict, L("id"));
  h->point = read::int64(dict, L("point"));
  h->name = read::text(dict, L("entityName"));
  h->createTime = read::real(dict, L("createTime"));
  return h;
}

ZQList<ZQTaskHistory> ZQTaskHistory::parseObjectsFromJson(const QJsonValue& reply) {
  ZQList<ZQTaskHistory> records;
  for (const QJsonValue& element : read::array(reply.toObject(), L("list")).value_or(QJsonArray())) {
    if (element.isObject()) records.append(initWithDict(element.toObject()));
  }
  return records;
}

}  // namespace zq
