#include "models/ZQRecommend.h"

#include "models/ReplyReading.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zq {

namespace {

using EntityReader = void (*)(ZQEntity&, const QJsonObject&);

ZQList<ZQEntity> entities(const QJsonObject& section, QLatin1String key, EntityReader readOne) {
  ZQList<ZQEntity> out;
  const auto list = read::array(section, key);
  if (!list) return out;
  for (const QJsonValue& element : *list) {
    if (!element.isObject()) continue;
    auto entity = std::make_shared<ZQEntity>();
    readOne(*entity, element.toObject());
    out.append(std::move(entity));
  }
  return out;
}

void readItem(ZQEntity& e, const QJsonObject& o) {
  e.setEt_id(o.value(QLatin1String("url")));
  e.setEt_name(o.value(QLatin1String("name")));
  e.setEt_cover(o.value(QLatin1String("cover")));
  e.et_type = read::int64(o, QLatin1String("type"));
}

void readAttachment(ZQEntity& e, const QJsonObject& o) {
  readItem(e, o);
  e.setEt_desc(o.value(QLatin1String("reason")));
}

void readBizItem(ZQEntity& e, const QJsonObject& o) {
  e.setEt_id(o.value(QLatin1String("url")));
  e.setEt_name(o.value(QLatin1String("name")));
  e.setEt_desc(o.value(QLatin1String("desc")));
  e.setEt_cover(o.value(QLatin1String("cover")));
  e.et_type = read::int64(o, QLatin1String("publishType"));
}

template <class Fill>
ZQList<ZQRecommend> sections(const QJsonValue& reply, Fill fill) {
  ZQList<ZQRecommend> out;
  const auto root = read::object(reply);
  if (!root) return out;
  const auto list = read::array(*root, QLatin1String("list"));
  if (!list) return out;
  for (const QJsonValue& element : *list) {
    if (!element.isObject()) continue;
    const QJsonObject section = element.toObject();
    const auto items = read::array(section, QLatin1String("list"));
    if (!items || items->isEmpty()) continue;
    auto recommend = std::make_shared<ZQRecommend>();
    fill(*recommend, section);
    out.append(std::move(recommend));
  }
  return out;
}

}  // namespace

ZQList<ZQRecommend> ZQRecommend::parseDataFromRecommend(const QJsonValue& reply) {
  return sections(reply, [](ZQRecommend& r, const QJsonObject& section) {
    r.recommendEntity = std::make_shared<ZQEntity>();
    r.recommendEntity->setEt_id(section.value(QLatin1String("url")));
    r.recommendEntity->setEt_name(section.value(QLatin1String("name")));
    r.recommendEntity->et_type = read::int64(section, QLatin1String("type"));
    r.recommendOrder = read::int64(section, QLatin1String("order"));
    r.entityList = entities(section, QLatin1String("list"), readItem);
    r.attachList = entities(section, QLatin1String("publishList"), readAttachment);
  });
}

ZQList<ZQRecommend> ZQRecommend::parseDataFromBizRecommend(const QJsonValue& reply) {
  return sections(reply, [](ZQRecommend& r, const QJsonObject& section) {
    r.recommendEntity = std::make_shared<ZQEntity>();
    readBizItem(*r.recommendEntity, section);
    r.entityList = entities(section, QLatin1String("list"), readBizItem);
  });
}

}  // namespace zq
