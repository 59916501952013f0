#include "API/ZQGetGroupListApi.h"

#include <QJsonArray>
#include <QJsonObject>

#include "models/ZQListenerGroupDetail.h"

namespace zq {

ZQList<ZQListenerGroupDetail> listenerGroupsFromReply(const QJsonValue& json) {
  ZQList<ZQListenerGroupDetail> groups;
  for (const QJsonValue& item : json.toObject().value(QLatin1String("list")).toArray()) {
    if (auto group = ZQListenerGroupDetail::listenerGroupDetailWithDict(item)) groups.append(std::move(group));
  }
  return groups;
}

std::shared_ptr<ZQGetGroupListApi> ZQGetGroupListApi::initWithType(quint64 type, qint64 categoryId) {
  return std::make_shared<ZQGetGroupListApi>(
      QVariantMap{{QStringLiteral("type"), type}, {QStringLiteral("id"), categoryId}});
}

std::shared_ptr<ZQGetGroupListApi> ZQGetGroupListApi::initWithType(quint64 type, qint64 size, qint64 referId,
                                                                   const QString& opType) {
  return std::make_shared<ZQGetGroupListApi>(QVariantMap{{QStringLiteral("type"), type},
                                                         {QStringLiteral("size"), size},
                                                         {QStringLiteral("referId"), referId},
                                                         {QStringLiteral("opType"), opType}});
}

bool ZQGetGroupListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  groupList = listenerGroupsFromReply(json);
  return true;
}

}  // namespace zq
