#include "API/ZQBookRecommendTypesApi.h"

#include <QJsonObject>

namespace zq {

std::shared_ptr<ZQBookRecommendTypesApi> ZQBookRecommendTypesApi::initWithType(quint64 type, qint64 typeId,
                                                                               qint64 size) {
  return std::make_shared<ZQBookRecommendTypesApi>(
      QVariantMap{{QStringLiteral("type"), type}, {QStringLiteral("typeId"), typeId}, {QStringLiteral("size"), size}});
}

bool ZQBookRecommendTypesApi::parseResponseWithJSONObject(const QJsonValue& json) {
  QJsonArray sections;
  for (const QJsonValue& section : json.toObject().value(QLatin1String("list")).toArray()) {
    if (section.isObject()) sections.append(section);
  }
  recommends = sections;
  return !recommends.isEmpty();
}

}  // namespace zq
