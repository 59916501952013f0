#include "API/ZQGetCategoryApi.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zq {

std::shared_ptr<ZQGetCategoryApi> ZQGetCategoryApi::initWithPublishType(qint64 pt, qint64 open) {
  return std::make_shared<ZQGetCategoryApi>(QVariantMap{{QStringLiteral("pt"), pt}, {QStringLiteral("open"), open}});
}

bool ZQGetCategoryApi::parseResponseWithJSONObject(const QJsonValue& json) {
  if (!json.isObject()) return true;
  QJsonArray list;
  for (const QJsonValue& category : json.toObject().value(QLatin1String("list")).toArray()) {
    if (category.isObject()) list.append(category);
  }
  categories = list;
  return true;
}

}  // namespace zq
