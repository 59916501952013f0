/*
 * Requests store categories by parent or by "sid" and turns the reply into records. The fId kept
 * beside the parameters is not sent itself; it selects the parser when the reply arrives.
 */
#include "API/ZQListenBarCategoryApi.h"

#include <QJsonArray>
#include <QJsonObject>

#include "models/ZQCategory.h"

namespace zq {

std::shared_ptr<ZQListenBarCategoryApi> ZQListenBarCategoryApi::initWithFid(qint64 fid, qint64 open) {
  return std::make_shared<ZQListenBarCategoryApi>(
      QVariantMap{{QStringLiteral("fid"), fid}, {QStringLiteral("open"), open}}, fid);
}

std::shared_ptr<ZQListenBarCategoryApi> ZQListenBarCategoryApi::initWithFid(qint64 fid) {
  return std::make_shared<ZQListenBarCategoryApi>(QVariantMap{{QStringLiteral("fid"), fid}}, fid);
}

std::shared_ptr<ZQListenBarCategoryApi> ZQListenBarCategoryApi::initWithSid(qint64 sid, qint64 open) {
  // An fId of 0 never equals kRadioCategoryId, so these replies are read as book categories.
  return std::make_shared<ZQListenBarCategoryApi>(
      QVariantMap{{QStringLiteral("sid"), sid}, {QStringLiteral("open"), open}}, 0);
}

ZQOptionalList<ZQCategory> ZQListenBarCategoryApi::getRadioCategoryListWithDatasource(const QJsonValue& reply) {
  if (!reply.isObject()) return ZQList<ZQCategory>();
  const QJsonValue list = reply.toObject().value(QLatin1String("list"));
  if (list.isUndefined()) return ZQList<ZQCategory>();
  // A null "list" is present but no array, so it ends here as no list, unlike a missing one, which
  // counts as empty.
  if (!list.isArray()) return std::nullopt;
  ZQList<ZQCategory> categories;
  for (const QJsonValue& element : list.toArray()) {
    // Elements that are not objects are skipped, so the result can be shorter than the array.
    if (element.isObject()) categories.append(ZQCategory::categoryWithDic<ZQRadioCategory>(element.toObject()));
  }
  return categories;
}

bool ZQListenBarCategoryApi::parseResponseWithJSONObject(const QJsonValue& json) {
  categories = m_fId == kRadioCategoryId ? getRadioCategoryListWithDatasource(json)
                                         : ZQCategory::getCategoryListWithDatasource(json);
  // An empty list still counts as success; only a missing optional fails the call.
  return categories.has_value();
}

}  // namespace zq
