#include "API/ZQPerDayRecommendApi.h"

#include "models/ZQEntity.h"

namespace zq {

std::shared_ptr<ZQPerDayRecommendApi> ZQPerDayRecommendApi::initWithRecommendType(qint64 type) {
  return std::make_shared<ZQPerDayRecommendApi>(QVariantMap{{QStringLiteral("type"), type}});
}

bool ZQPerDayRecommendApi::parseResponseWithJSONObject(const QJsonValue& json) {
  perDayRecommends = ZQEntity::parseDataFromPerDayRecommend(json);
  return !perDayRecommends.isEmpty();
}

}  // namespace zq
