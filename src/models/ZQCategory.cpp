/*
 * Builds category records from JSON by two separate routes and converts them to and from routing
 * entities. The item form goes through the virtual initWithDict, with a factory handed down the
 * tree so that children get the class the caller chose. The book category form goes through fill,
 * which also sets levels and drops an empty child list. The list readers check the reply's shape
 * first, then pass each object element to one of these routes.
 */
#include "models/ZQCategory.h"

#include "models/ReplyReading.h"
#include "models/ZQEntity.h"
#include "platform/foundation/Paths.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace zq {

namespace {
using L = QLatin1String;
}

// Recurses with initWithDict: each child list comes back here with the same factory. The factory
// must return a new non-null record on each call, since the result is used unchecked and shared
// records would overwrite each other.
ZQOptionalList<ZQBaseCategory> ZQBaseCategory::categoriesWithJsonArray(const QJsonValue& array, const Make& make) {
  if (!array.isArray()) return std::nullopt;
  const QJsonArray elements = array.toArray();
  ZQList<ZQBaseCategory> categories;
  categories.reserve(elements.size());
  for (const QJsonValue& element : elements) {
    if (!element.isObject()) continue;
    auto category = make();
    category->initWithDict(element.toObject(), make);
    categories.append(std::move(category));
  }
  return categories;
}

void ZQBaseCategory::initWithDict(const QJsonObject& dict, const Make& make) {
  pt = read::int64(dict, L("pt"));
  const QString link = read::textOrNumber(dict, L("url"));
  url = link.isEmpty() ? QString() : link;
  cName = read::text(dict, L("name"));
  cCover = read::text(dict, L("cover"));
  size = read::int64(dict, L("size"));
  redPoint = read::int64(dict, L("redPoint"));
  const QJsonValue children = dict.value(L("subList"));
  // The array test comes first because the list reader gives no result for a non-array, while this
  // field must hold a list, if only an empty one.
  subCategory = children.isArray() ? categoriesWithJsonArray(children, make) : ZQList<ZQBaseCategory>();
}

void ZQBaseCategory::setCCover(const QJsonValue& value) {
  cCover = value.isString() ? value.toString() : QStringLiteral("");
}

std::shared_ptr<ZQEntity> ZQBaseCategory::convertToEntityWithCategory(const ZQBaseCategory& category) {
  auto entity = std::make_shared<ZQEntity>();
  entity->et_type = category.pt;
  entity->et_name = category.cName;
  entity->et_id = category.url;
  entity->et_cover = category.cCover;
  return entity;
}

std::shared_ptr<ZQBaseCategory> ZQBaseCategory::convertToCategoryWithEntity(const ZQEntity& entity) {
  auto category = std::make_shared<ZQBaseCategory>();
  category->pt = entity.et_type;
  category->cName = entity.et_name;
  category->url = entity.et_id;
  // A null cover goes in as JSON null, which the setter stores as the empty text, so the cover is
  // never null after this conversion.
  category->setCCover(entity.et_cover.isNull() ? QJsonValue() : QJsonValue(entity.et_cover));
  return category;
}

void ZQCategory::initWithDict(const QJsonObject& dict, const Make& make) {
  // This override is what runs for children too, as the factory's records are initialised through
  // the virtual call.
  ZQBaseCategory::initWithDict(dict, make);
  cId = read::int64(dict, L("id"));
  cDesc = read::text(dict, L("desc"));
}

void ZQCategory::fill(const QJsonObject& dict, const std::function<std::shared_ptr<ZQCategory>()>& make) {
  cId = read::int64(dict, L("id"));
  cName = read::text(dict, L("name"));
  setCCover(dict.value(L("cover")));
  cType = read::int64(dict, L("type"));
  cDesc = read::text(dict, L("desc"));
  size = read::int64(dict, L("size"));
  // Each record starts as a top category; the parent corrects its children afterwards.
  level = 0;
  const auto children = read::array(dict, L("subList"));
  // Unlike the item form, a missing or empty "subList" leaves no child list at all. A non-empty
  // array without any objects still gives a present, empty list.
  if (!children || children->isEmpty()) {
    subCategory.reset();
    return;
  }
  ZQList<ZQBaseCategory> subs;
  subs.reserve(children->size());
  for (const QJsonValue& element : *children) {
    if (!element.isObject()) continue;
    auto child = make();
    child->fill(element.toObject(), make);
    // Must follow fill, which resets the level to 0. Grandchildren also end at 1, because each
    // parent sets 1 and nothing counts the depth.
    child->level = 1;
    subs.append(std::move(child));
  }
  subCategory = std::move(subs);
}

ZQOptionalList<ZQCategory> ZQCategory::getCategoryListWithDatasource(const QJsonValue& reply) {
  const auto object = read::object(reply);
  if (!object) return ZQList<ZQCategory>();
  const QJsonValue list = object->value(L("list"));
  // A missing key has to be caught before the array test, or it would give no result instead of an
  // empty list. JSON null is not undefined, so it falls through to that test.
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

QString ZQCategory::getCategoryCoverLocalStorePath(qint64 variant) const {
  const QString folder = Paths::documents() + QStringLiteral("/imageCaches/category");
  // A failure is only logged and the path is returned anyway, so a result proves neither that the
  // folder nor that the image exists.
  if (!QFileInfo::exists(folder) && !QDir().mkpath(folder)) {
    qDebug().noquote() << QStringLiteral("create %1 failure").arg(folder);
  }
  // The numbers go into the literal before the folder is prepended, so a percent sign in the
  // folder name is left alone. Id 12 with variant 2 ends in "/12_2.png".
  return folder + QStringLiteral("/%1_%2.png").arg(cId).arg(variant);
}

void ZQRadioCategory::setCDefaultCover(const QJsonValue& value) {
  cDefaultCover = value.isString() ? value.toString() : QStringLiteral("");
}

ZQOptionalList<ZQRadioCategory> ZQRadioCategory::getRadioCategoryListWithDatasource(const QJsonValue& reply) {
  const auto object = read::object(reply);
  if (!object) return ZQList<ZQRadioCategory>();
  const QJsonValue list = object->value(L("list"));
  if (list.isUndefined()) return ZQList<ZQRadioCategory>();
  if (!list.isArray()) return std::nullopt;
  // Makes the children radio categories as well, though they are held through base pointers. This
  // route never sets the level, so it stays 0 for children too.
  const Make make = [] { return std::shared_ptr<ZQBaseCategory>(std::make_shared<ZQRadioCategory>()); };
  ZQList<ZQRadioCategory> categories;
  for (const QJsonValue& element : list.toArray()) {
    if (!element.isObject()) continue;
    auto category = std::make_shared<ZQRadioCategory>();
    category->initWithDict(element.toObject(), make);
    categories.append(std::move(category));
  }
  return categories;
}

std::shared_ptr<ZQRadioCategory> ZQRadioCategory::convertToRadioCategoryFromEntity(const ZQEntity& entity) {
  auto c = std::make_shared<ZQRadioCategory>();
  // Only id, description and name are carried over; cover, type and link keep their defaults.
  c->cId = entity.idAsInt64();
  c->cDesc = entity.et_desc;
  c->cName = entity.et_name;
  return c;
}

}  // namespace zq
