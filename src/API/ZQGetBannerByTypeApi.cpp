#include "API/ZQGetBannerByTypeApi.h"

#include "models/ZQEntity.h"

namespace zq {

std::shared_ptr<ZQGetBannerByTypeApi> ZQGetBannerByTypeApi::initWithBannerType(qint64 type, qint64 terminalType) {
  return std::make_shared<ZQGetBannerByTypeApi>(
      QVariantMap{{QStringLiteral("type"), type}, {QStringLiteral("terminalType"), terminalType}});
}

std::shared_ptr<ZQGetBannerByTypeApi> ZQGetBannerByTypeApi::initWithBannerType(qint64 type, qint64 categoryId,
                                                                               qint64 terminalType) {
  return std::make_shared<ZQGetBannerByTypeApi>(QVariantMap{{QStringLiteral("type"), type},
                                                            {QStringLiteral("id"), categoryId},
                                                            {QStringLiteral("terminalType"), terminalType}});
}

bool ZQGetBannerByTypeApi::parseResponseWithJSONObject(const QJsonValue& json) {
  banners = ZQEntity::parseDataFromRecommendBanner(json);
  return !banners.isEmpty();
}

}  // namespace zq
