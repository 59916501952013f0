#include "models/ZQCategory.h"

#include "models/ReplyReading.h"
#include "models/ZQEntity.h"

namespace zq {

namespace {
using L = QLatin1String;
}

void ZQCategory::fill(const QJsonObject& dict, const std::function<std::shared_ptr<ZQCategory>()>& make) {
  cId = read::int64(dict, L("id"));
  cName = read::text(dict, L("name"));
  const QString cover = read::text(dict, L("cover"));
  cCover = cover.isNull() ? QStringLiteral("") : cover;
  cType = read::int64(dict, L("type"));
  cDesc = read::text(dict, L("desc"));
  size = read::int64(dict, L("size"));
  level = 0;
  const auto children = read::array(dict, L("subList"));
  if (!children || children->isEmpty()) {
    subCategory.reset();
    return;
  }
  ZQList<ZQCategory> subs;
  subs.reserve(children->size());
  for (const QJsonValue& element : *children) {
    if (!element.isObject()) continue;
    auto child = make();
    child->fill(element.toObject(), make);
    child->level = 1;
    subs.append(std::move(child));
  }
  subCategory = std::move(subs);
}

ZQOptionalList<ZQCategory> ZQCategory::getCategoryListWithDatasource(const QJsonValue& reply) {
  const auto object = read::object(reply);
  if (!object) return ZQList<ZQCategory>();
  const QJsonValue list = object->value(L("list"));
  if (list.isUndefined()) return ZQList<ZQCategory>();
  if (!list.isArray()) return std::nullopt;
  const QJsonArray elements = list.toArray();
  ZQList<ZQCategory> categories;
  categories.reserve(elements.size());
  for (const QJsonValue& element : elements) {
    if (element.isObject()) categories.append(categoryWithDic(element.toObject()));
  }
  return categories;
}

std::shared_ptr<ZQRadioCategory> ZQRadioCategory::convertToRadioCategoryFromEntity(const ZQEntity& entity) {
  auto c = std::make_shared<ZQRadioCategory>();
  c->cId = entity.idAsInt64();
  c->cDesc = entity.et_desc;
  c->cName = entity.et_name;
  return c;
}

}  // namespace zq
