#include "API/ZQGetGroupDetailApi.h"

#include <QJsonObject>

#include "models/ZQListenerGroupDetail.h"

namespace zq {

std::shared_ptr<ZQGetGroupDetailApi> ZQGetGroupDetailApi::initWithGroupId(qint64 groupId) {
  return std::make_shared<ZQGetGroupDetailApi>(QVariantMap{{QStringLiteral("groupId"), groupId}});
}

bool ZQGetGroupDetailApi::parseResponseWithJSONObject(const QJsonValue& json) {
  const auto groups = ZQListenerGroupDetail::getListenerGroupDetailWithData(json.toObject().value(QLatin1String("data")));
  groupDetail = groups && !groups->isEmpty() ? groups->first() : nullptr;
  return true;
}

}  // namespace zq
