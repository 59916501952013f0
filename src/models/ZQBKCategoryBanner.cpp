/*
 * Parses the banners and recommendations of a category index, writes them back under the same
 * keys, and turns a banner into the record it points at. Both lists go through objectsOf, which
 * unwraps the reply and calls a maker for each object. The conversions share targetId, so a change
 * there redirects each kind of target at once.
 */
#include "models/ZQBKCategoryBanner.h"

#include "models/ReplyReading.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBKCategory.h"
#include "models/ZQProgramme.h"
#include "models/ZQTopic.h"
#include "base/InternalNullExtention.h"

#include <limits>


namespace zq {

namespace {
using L = QLatin1String;

QString orEmpty(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// Gives no list for a reply that is not an object and for a key that is missing, not an array or
// empty. Since other elements are skipped, [1, 2] still gives a list, an empty one; make is called
// with objects only.
template <class T, class Make>
ZQOptionalList<T> objectsOf(const QJsonValue& reply, QLatin1String key, Make make) {
  const auto object = read::object(reply);
  if (!object) return std::nullopt;
  const auto list = read::array(*object, key);
  if (!list || list->isEmpty()) return std::nullopt;
  ZQList<T> out;
  for (const QJsonValue& element : *list) {
    if (element.isObject()) out.append(make(element.toObject()));
  }
  return out;
}
}  // namespace

// Takes the JSON value instead of a text so that null, a missing member and a wrong kind all end
// as the empty text, keeping cover from ever being null here.
void ZQBKCategoryBanner::setCover(const QJsonValue& value) {
  cover = value.isString() ? value.toString() : QStringLiteral("");
}

std::shared_ptr<ZQBKCategoryBanner> ZQBKCategoryBanner::getBKCategoryBannerWithDic(const QJsonObject& o) {
  auto b = std::make_shared<ZQBKCategoryBanner>();
  b->bId = read::int64(o, L("id"));
  b->bookId = read::int64(o, L("bookId"));
  b->commentCount = read::int64(o, L("commentCount"));
  b->sections = read::int64(o, L("sections"));
  b->type = read::int64(o, L("type"));
  b->publishType = read::int64(o, L("publishType"));
  b->name = read::text(o, L("name"));
  b->desc = read::text(o, L("desc"));
  b->lastModify = read::text(o, L("lastModify"));
  b->setCover(o.value(L("cover")));
  b->insideCover = read::text(o, L("insideCover"));
  // The target id may come as a number or as a text; both are kept as text, so 123 and "123" lead
  // targetId to the same id.
  b->url = read::textOrNumber(o, L("url"));
  return b;
}

ZQOptionalList<ZQBKCategoryBanner> ZQBKCategoryBanner::getBKCategoryBannerListWithDataSource(
    const QJsonValue& reply) {
  return objectsOf<ZQBKCategoryBanner>(reply, L("coverList"), &getBKCategoryBannerWithDic);
}

qint64 ZQBKCategoryBanner::targetId() const {
  // The bounds passed are the whole qint64 range, so the id is not cut to 32 bits. With url "57"
  // the result is 57; with an empty url, or one that reads as 0, it is bookId.
  const qint64 id = leadingInteger(url, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
  return id != 0 ? id : bookId;
}

std::shared_ptr<ZQTopic> ZQBKCategoryBanner::transationToTopic() const {
  auto t = std::make_shared<ZQTopic>();
  t->tId = targetId();
  t->name = name;
  t->cover = cover;
  t->desc = desc;
  return t;
}

std::shared_ptr<ZQProgramme> ZQBKCategoryBanner::transationToProgramme() const {
  auto p = std::make_shared<ZQProgramme>();
  p->pId = targetId();
  // Name and cover go through the programme's setters, unlike the plain fields around them, so
  // whatever rules those setters keep apply here too.
  p->setName(name);
  p->commentCount = commentCount;
  p->setCover(cover);
  p->desc = desc;
  p->sections = sections;
  return p;
}

std::shared_ptr<ZQAnnouncer> ZQBKCategoryBanner::transationToAnnouncer() const {
  // Only the id is carried over: name, description and picture of the banner are dropped, and the
  // announcer keeps the default nickname and description from its constructor.
  auto a = std::make_shared<ZQAnnouncer>();
  a->aId = targetId();
  return a;
}

std::shared_ptr<ZQBKCategory> ZQBKCategoryBanner::transationToBKCatagory() const {
  auto c = std::make_shared<ZQBKCategory>();
  c->cId = targetId();
  c->cName = name;
  c->cDesc = desc;
  c->cCover = cover;
  return c;
}

QJsonObject ZQBKCategoryBanner::objectOfCategoryBanner() const {
  // The keys match those read by getBKCategoryBannerWithDic, so a stored banner can be parsed
  // again. A key changed on one side must change on the other.
  return QJsonObject{
      {QStringLiteral("id"), bId},
      {QStringLiteral("bookId"), bookId},
      {QStringLiteral("commentCount"), commentCount},
      {QStringLiteral("sections"), sections},
      {QStringLiteral("type"), type},
      {QStringLiteral("publishType"), publishType},
      {QStringLiteral("name"), orEmpty(name)},
      {QStringLiteral("desc"), orEmpty(desc)},
      {QStringLiteral("lastModify"), orEmpty(lastModify)},
      {QStringLiteral("cover"), orEmpty(cover)},
      {QStringLiteral("insideCover"), orEmpty(insideCover)},
      {QStringLiteral("url"), orEmpty(url)},
  };
}

std::shared_ptr<ZQBKCategoryRecommend> ZQBKCategoryRecommend::getBKCategoryRecommendWithDic(const QJsonObject& o) {
  auto r = std::make_shared<ZQBKCategoryRecommend>();
  r->rId = read::int64(o, L("id"));
  r->topicId = read::int64(o, L("topicId"));
  r->sections = read::int64(o, L("sections"));
  r->type = read::int64(o, L("type"));
  r->name = read::text(o, L("name"));
  r->topicName = read::text(o, L("topicName"));
  // Read as plain text, so unlike a banner's cover this one may be null until
  // objectOfCategoryRecommend writes it as empty.
  r->cover = read::text(o, L("cover"));
  r->announcer = read::text(o, L("announcer"));
  r->desc = read::text(o, L("desc"));
  return r;
}

ZQOptionalList<ZQBKCategoryRecommend> ZQBKCategoryRecommend::getBKCategoryRecommendListWithDataSource(
    const QJsonValue& reply) {
  return objectsOf<ZQBKCategoryRecommend>(reply, L("recommendList"), &getBKCategoryRecommendWithDic);
}

QJsonObject ZQBKCategoryRecommend::objectOfCategoryRecommend() const {
  return QJsonObject{
      {QStringLiteral("id"), rId},
      {QStringLiteral("topicId"), topicId},
      {QStringLiteral("sections"), sections},
      {QStringLiteral("type"), type},
      {QStringLiteral("name"), orEmpty(name)},
      {QStringLiteral("topicName"), orEmpty(topicName)},
      {QStringLiteral("cover"), orEmpty(cover)},
      {QStringLiteral("announcer"), orEmpty(announcer)},
      {QStringLiteral("desc"), orEmpty(desc)},
  };
}

}  // namespace zq
