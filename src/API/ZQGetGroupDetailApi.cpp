#include "API/ZQGetGroupDetailApi.h"

#include <QJsonArray>
#include <QJsonObject>

#include "models/ZQListenerGroupDetail.h"

namespace zq {

std::shared_ptr<ZQGetGroupDetailApi> ZQGetGroupDetailApi::initWithGroupId(qint64 groupId) {
  return std::make_shared<ZQGetGroupDetailApi>(QVariantMap{{QStringLiteral("groupId"), groupId}});
}

bool ZQGetGroupDetailApi::parseResponseWithJSONObject(const QJsonValue& json) {
  const QJsonValue data = json.toObject().value(QLatin1String("data"));
  groupDetail = nullptr;
  // "data" is the group's object; a list of groups gives its first.
  const QJsonValue first = data.isArray() ? data.toArray().at(0) : data;
  const auto groups = ZQListenerGroupDetail::getListenerGroupDetailWithData(first);
  if (groups && !groups->isEmpty()) groupDetail = groups->first();
  return true;
}

}  // namespace zq
