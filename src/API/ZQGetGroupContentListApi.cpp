#include "API/ZQGetGroupContentListApi.h"

#include "models/ZQLGDynamicFrame.h"

namespace zq {

std::shared_ptr<ZQGetGroupContentListApi> ZQGetGroupContentListApi::initListenerGroupDynamicListApiWithType(
    qint64 type, qint64 contentType, qint64 groupId, qint64 size, qint64 referId, qint64 likeCount,
    const QString& opType) {
  return std::make_shared<ZQGetGroupContentListApi>(QVariantMap{{QStringLiteral("type"), type},
                                                                {QStringLiteral("contentType"), contentType},
                                                                {QStringLiteral("groupId"), groupId},
                                                                {QStringLiteral("size"), size},
                                                                {QStringLiteral("referId"), referId},
                                                                {QStringLiteral("likeCount"), likeCount},
                                                                {QStringLiteral("opType"), opType}});
}

bool ZQGetGroupContentListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  contentList = ZQListenerGroupDynamic::getListenerGroupDynamicListWithData(json);
  return true;
}

}  // namespace zq
