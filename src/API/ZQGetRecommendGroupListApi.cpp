#include "API/ZQGetRecommendGroupListApi.h"

#include "API/ZQGetGroupListApi.h"
#include "models/ZQListenerGroupDetail.h"

namespace zq {

std::shared_ptr<ZQGetRecommendGroupListApi> ZQGetRecommendGroupListApi::initWithType(quint64 type, qint64 size,
                                                                                     qint64 referId,
                                                                                     const QString& opType) {
  return std::make_shared<ZQGetRecommendGroupListApi>(QVariantMap{{QStringLiteral("type"), type},
                                                                  {QStringLiteral("size"), size},
                                                                  {QStringLiteral("referId"), referId},
                                                                  {QStringLiteral("opType"), opType}});
}

bool ZQGetRecommendGroupListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  groupList = listenerGroupsFromReply(json);
  return true;
}

}  // namespace zq
