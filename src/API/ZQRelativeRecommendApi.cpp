/*
 * Asks for items related to one entity and turns the reply into model records. The entity type
 * goes into the query and is also kept in the object, since it alone decides how the reply is
 * parsed.
 */
#include "API/ZQRelativeRecommendApi.h"

#include "models/ZQBook.h"
#include "models/ZQEntityType.h"
#include "models/ZQProgramme.h"

namespace zq {

std::shared_ptr<ZQRelativeRecommendApi> ZQRelativeRecommendApi::initWithEntityType(qint64 entityType, qint64 entityId,
                                                                                   quint64 size) {
  return std::make_shared<ZQRelativeRecommendApi>(
      QVariantMap{
          {QStringLiteral("type"), entityType}, {QStringLiteral("id"), entityId}, {QStringLiteral("size"), size}},
      entityType);
}

bool ZQRelativeRecommendApi::parseResponseWithJSONObject(const QJsonValue& json) {
  ZQList<ZQBaseModel> items;
  if (m_entityType == ZQRouteBook) {
    for (auto& book : ZQBook::parseRecommendBookWithDataSource(json)) items.append(std::move(book));
  } else {
    for (auto& programme : ZQProgramme::parseRecommendProgramWithDataSource(json)) items.append(std::move(programme));
  }
  // Each parse replaces the earlier items, and an empty result still answers true.
  recommendEntitys = items;
  return true;
}

}  // namespace zq
