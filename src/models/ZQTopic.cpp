#include "models/ZQTopic.h"

#include "models/ReplyList.h"
#include "models/ZQBKCategoryBanner.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntity.h"

namespace zq {

namespace {
using L = QLatin1String;
}

ZQOptionalList<ZQTopic> ZQTopic::getTopicListWithDatasource(const QJsonValue& reply) {
  return read::listOrNone<ZQTopic>(reply, L("list"), [](ZQTopic& t, const QJsonObject& o) {
    t.name = read::text(o, L("name"));
    t.type = read::int64(o, L("type"));
    t.tId = read::int64(o, L("id"));
    t.cover = read::text(o, L("cover"));
    t.top = read::int64(o, L("isTop"));
    t.desc = read::text(o, L("desc"));
  });
}

std::shared_ptr<ZQTopic> ZQTopic::getTopicWithDatasource(const QJsonValue& reply) {
  const auto object = read::object(reply);
  if (!object) return nullptr;
  const QJsonObject& o = *object;
  auto topic = std::make_shared<ZQTopic>();
  topic->count = read::int64(o, L("count"));
  topic->cover = read::text(o, L("cover"));
  topic->desc = read::text(o, L("desc"));
  topic->name = read::text(o, L("name"));
  topic->likeCount = read::int64(o, L("likeCount"));
  topic->isLike = read::int64(o, L("isLike"));
  const QJsonValue listValue = o.value(L("list"));
  if (listValue.isNull()) return topic;  // a null list is an empty one
  if (!listValue.isArray()) return nullptr;
  const QJsonArray list = listValue.toArray();
  topic->booklistArray.reserve(list.size());
  for (const QJsonValue& element : list) {
    if (!element.isObject()) continue;
    const QJsonObject b = element.toObject();
    auto d = std::make_shared<ZQBookDetail>();
    d->bId = read::int64(b, L("id"));
    d->hot = read::int32(b, L("hot"));
    d->state = read::int32(b, L("state"));
    d->sort = read::int32(b, L("sort"));
    d->commentCount = read::int64(b, L("commentCount"));
    d->sections = read::int64(b, L("sections"));
    d->setName(read::text(b, L("name")));
    d->setAuthor(read::text(b, L("author")));
    d->setAnnouncer(read::text(b, L("announcer")));
    d->setCover(read::text(b, L("cover")));
    d->setDesc(read::text(b, L("desc")));
    d->payType = read::int64(b, L("payType"));
    d->strategy = read::int64(b, L("strategy"));
    topic->booklistArray.append(std::move(d));
  }
  return topic;
}

std::shared_ptr<ZQTopic> ZQTopic::convertToTopicFromEntity(const ZQEntity& entity) {
  auto t = std::make_shared<ZQTopic>();
  t->tId = entity.idAsInt64();
  t->name = entity.et_name;
  t->cover = entity.et_cover;
  t->desc = entity.et_desc;
  return t;
}

std::shared_ptr<ZQTopic> ZQTopic::topicWithRecommend(const ZQBKCategoryRecommend& recommend) {
  auto t = std::make_shared<ZQTopic>();
  t->tId = recommend.topicId;
  t->name = recommend.name;
  t->cover = recommend.cover;
  t->desc = recommend.desc;
  return t;
}

}  // namespace zq
