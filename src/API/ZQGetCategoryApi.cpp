#include "API/ZQGetCategoryApi.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zq {

std::shared_ptr<ZQGetCategoryApi> ZQGetCategoryApi::initWithPublishType(qint64 pt, qint64 open) {
  return std::make_shared<ZQGetCategoryApi>(QVariantMap{{QStringLiteral("pt"), pt}, {QStringLiteral("open"), open}});
}

bool ZQGetCategoryApi::parseResponseWithJSONObject(const QJsonValue& json) {
  if (!json.isObject()) return true;
  categories = ZQBaseCategory::categoriesWithJsonArray(json.toObject().value(QLatin1String("list")));
  return true;
}

}  // namespace zq
