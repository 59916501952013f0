/*
 * Asks for the recommendation sections of one type and keeps them, replacing those of an earlier
 * reply.
 */
#include "API/ZQBookRecommendTypesApi.h"


namespace zq {

std::shared_ptr<ZQBookRecommendTypesApi> ZQBookRecommendTypesApi::initWithType(quint64 type, qint64 typeId,
                                                                               qint64 size) {
  return std::make_shared<ZQBookRecommendTypesApi>(
      QVariantMap{{QStringLiteral("type"), type}, {QStringLiteral("typeId"), typeId}, {QStringLiteral("size"), size}});
}

bool ZQBookRecommendTypesApi::parseResponseWithJSONObject(const QJsonValue& json) {
  recommends = ZQRecommend::parseDataFromRecommend(json);
  // The list here is not optional, so emptiness alone marks failure; no separate "absent" state
  // exists.
  return !recommends.isEmpty();
}

}  // namespace zq
