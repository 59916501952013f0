/*
 * Asks for the entities related to a given one and reads the reply. The request carries type, id
 * and size as its arguments; the parser makes one entity per list element and stores them as
 * shared pointers wrapped in QVariant.
 */
#include "reader/book/ZQREntityRelationRecommendApi.h"

#include <QJsonArray>

#include "reader/book/ZQRRecordFields.h"

namespace zq {

void ZQRRelationRecommendEntity::setPropertyValueFromDict(const QJsonObject& dict) {
  using L = QLatin1String;
  rrecord::copyInteger(dict, L("id"), enetityId);
  rrecord::copyInteger(dict, L("type"), type);
  rrecord::copyInteger(dict, L("play"), playCount);
  rrecord::copyText(dict, L("cover"), cover);
  rrecord::copyText(dict, L("name"), name);
  rrecord::copyText(dict, L("announcer"), announcer);
}

std::shared_ptr<ZQREntityRelationRecommendApi> ZQREntityRelationRecommendApi::initWithTpye(qint64 type,
                                                                                          qint64 entityId,
                                                                                          qint64 size) {
  auto api = std::make_shared<ZQREntityRelationRecommendApi>();
  api->type = type;
  api->entityId = entityId;
  api->size = size;
  return api;
}

std::optional<QVariantMap> ZQREntityRelationRecommendApi::roughArgument() const {
  return QVariantMap{{QStringLiteral("type"), type}, {QStringLiteral("id"), entityId}, {QStringLiteral("size"), size}};
}

bool ZQREntityRelationRecommendParser::parseWithAPI(const ZQRRequest& api) {
  return parseWithJSONObject(replyOf(api));
}

bool ZQREntityRelationRecommendParser::parseWithJSONObject(const QJsonValue& reply) {
  const QJsonValue list = reply.toObject().value(QLatin1String("list"));
  // Only an absent or null list fails, and it does so before setDatas. A "list" of another kind,
  // such as a text, gives an empty array below and so succeeds with no entities.
  if (list.isUndefined() || list.isNull()) return false;
  QVariantList entities;
  for (const QJsonValue& element : list.toArray()) {
    auto entity = std::make_shared<ZQRRelationRecommendEntity>();
    // An element that is not an object still adds an entity with its defaults (id 0), so the count
    // and positions match the reply's.
    if (element.isObject()) entity->setPropertyValueFromDict(element.toObject());
    entities.append(QVariant::fromValue(entity));
  }
  setDatas(entities);
  return true;
}

}  // namespace zq
