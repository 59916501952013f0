#include "API/ZQGetFolderByEntityApi.h"

#include <QJsonObject>

namespace zq {

std::shared_ptr<ZQGetFolderByEntityApi> ZQGetFolderByEntityApi::initWithEntityType(qint64 entityType, qint64 entityId,
                                                                                   qint64 size) {
  return std::make_shared<ZQGetFolderByEntityApi>(QVariantMap{{QStringLiteral("entityType"), entityType},
                                                              {QStringLiteral("entityId"), entityId},
                                                              {QStringLiteral("size"), size}});
}

bool ZQGetFolderByEntityApi::parseResponseWithJSONObject(const QJsonValue& json) {
  entityFolders = ZQListenCollection::converFolderListIncludeEntityFromServerData(json);
  return true;
}

}  // namespace zq
