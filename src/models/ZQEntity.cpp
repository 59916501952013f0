/*
 * Maps several kinds of recommendation reply onto one entity type. Each parser passes its own key
 * mapping to parseList, which walks the reply and returns a plain list. The id is kept as text
 * because for banners and daily picks it holds the "url" value, while a topic has a numeric id
 * that idAsInt64 reads back.
 */
#include "models/ZQEntity.h"

#include "base/InternalNullExtention.h"
#include "models/ReplyList.h"
#include "models/ZQEntityType.h"

#include <limits>

namespace zq {

namespace {

QString stringOrEmpty(const QJsonValue& value) {
  return value.isString() ? value.toString() : QStringLiteral("");
}

QString textOrEmpty(const QString& value) { return value.isNull() ? QStringLiteral("") : value; }

// Runs `fill` on a new entity for each object element of the reply's "list"; a reply of
// any other shape gives no entities.
template <class Fill>
ZQList<ZQEntity> parseList(const QJsonValue& reply, Fill fill) {
  // The reader reports a reply that is no object as having no result; value_or drops that
  // distinction, so callers see an empty list for a bad reply and for one without items.
  return read::listOrNoneForNonObject<ZQEntity>(reply, fill).value_or(ZQList<ZQEntity>());
}

}  // namespace

void ZQEntity::setEt_id(const QJsonValue& value) {
  // Unlike the other texts, an id that is not a JSON string becomes null rather than empty, and
  // that includes a number.
  et_id = value.isString() ? value.toString() : QString();
}
void ZQEntity::setEt_name(const QJsonValue& value) { et_name = stringOrEmpty(value); }
void ZQEntity::setEt_desc(const QJsonValue& value) { et_desc = stringOrEmpty(value); }
void ZQEntity::setEt_cover(const QJsonValue& value) { et_cover = stringOrEmpty(value); }
// The QString overloads replace only null, so an empty text passes unchanged.
void ZQEntity::setEt_name(const QString& value) { et_name = textOrEmpty(value); }
void ZQEntity::setEt_desc(const QString& value) { et_desc = textOrEmpty(value); }
void ZQEntity::setEt_cover(const QString& value) { et_cover = textOrEmpty(value); }

qint64 ZQEntity::idAsInt64() const {
  // The bounds passed are those of qint64 itself, so they narrow the result no further than its
  // type does.
  return leadingInteger(et_id, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

ZQList<ZQEntity> ZQEntity::parseDataFromRecommendBanner(const QJsonValue& reply) {
  return parseList(reply, [](ZQEntity& e, const QJsonObject& o) {
    e.setEt_id(o.value(QLatin1String("url")));
    e.setEt_name(o.value(QLatin1String("name")));
    e.setEt_cover(o.value(QLatin1String("cover")));
    e.setEt_desc(o.value(QLatin1String("desc")));
    e.et_type = read::int64(o, QLatin1String("publishType"));
    e.et_sort = read::int64(o, QLatin1String("sort"));
  });
}

ZQList<ZQEntity> ZQEntity::parseDataFromPerDayRecommend(const QJsonValue& reply) {
  return parseList(reply, [](ZQEntity& e, const QJsonObject& o) {
    e.setEt_id(o.value(QLatin1String("url")));
    e.setEt_name(o.value(QLatin1String("name")));
    e.setEt_cover(o.value(QLatin1String("cover")));
    // The description comes from "reason" here, not from "desc" as in the other parsers.
    e.setEt_desc(o.value(QLatin1String("reason")));
    e.et_type = read::int64(o, QLatin1String("type"));
  });
}

// The id bypasses setEt_id, which would turn a JSON number into null. The type is fixed to the
// topic route and not read from the reply, and et_sort is left untouched.
ZQList<ZQEntity> ZQEntity::parseDataFromTopicRecommend(const QJsonValue& reply) {
  return parseList(reply, [](ZQEntity& e, const QJsonObject& o) {
    // A number becomes its decimal text; an absent id a text without digits (read as 0).
    e.et_id = textOrEmpty(read::textOrNumber(o, QLatin1String("id")));
    e.setEt_name(o.value(QLatin1String("name")));
    e.setEt_cover(o.value(QLatin1String("cover")));
    e.setEt_desc(o.value(QLatin1String("desc")));
    e.et_type = ZQRouteTopic;
  });
}

}  // namespace zq
