#include "models/ZQRecommend.h"

#include "models/ReplyReading.h"
#include "models/ZQBook.h"
#include "models/ZQTopic.h"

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

std::shared_ptr<ZQBook> topicBook(const QJsonObject& o, QLatin1String nameKey, bool full) {
  auto b = std::make_shared<ZQBook>();
  b->bId = read::int64(o, QLatin1String("bookId"));
  b->sections = read::int64(o, QLatin1String("sections"));
  b->commentCount = read::int64(o, QLatin1String("commentCount"));
  b->setName(read::text(o, nameKey));
  b->setCover(read::text(o, QLatin1String("cover")));
  b->state = read::int64(o, QLatin1String("state"));
  if (full) {
    b->setAuthor(read::text(o, QLatin1String("author")));
    b->setAnnouncer(read::text(o, QLatin1String("announcer")));
    b->hot = read::int64(o, QLatin1String("hot"));
  }
  return b;
}

ZQList<ZQBook> topicBooks(const QJsonObject& o, QLatin1String key, QLatin1String nameKey, bool full) {
  ZQList<ZQBook> books;
  if (const auto list = read::array(o, key)) {
    for (const QJsonValue& element : *list) {
      if (element.isObject()) books.append(topicBook(element.toObject(), nameKey, full));
    }
  }
  return books;
}

}  // namespace

ZQOptionalList<ZQRecommend> ZQRecommend::getRecommendListWithDatasource(const QJsonValue& reply) {
  const auto root = read::object(reply);
  if (!root) return ZQList<ZQRecommend>();
  const auto list = read::array(*root, QLatin1String("list"));
  if (!list) return std::nullopt;
  ZQList<ZQRecommend> out;
  if (root->value(QLatin1String("coverList")).isArray()) {
    auto covers = std::make_shared<ZQRecommend>();
    covers->bookListArray = topicBooks(*root, QLatin1String("coverList"), QLatin1String("name"), false);
    out.append(std::move(covers));
  }
  for (const QJsonValue& element : *list) {
    if (!element.isObject()) continue;
    const QJsonObject o = element.toObject();
    auto r = std::make_shared<ZQRecommend>();
    r->rId = read::int64(o, QLatin1String("topicId"));
    r->rName = read::text(o, QLatin1String("topicName"));
    r->bookListArray = topicBooks(o, QLatin1String("bookList"), QLatin1String("bookName"), true);
    out.append(std::move(r));
  }
  return out;
}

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
