#include "API/ZQGetRecommendUserApi.h"

#include "models/ZQAnnouncer.h"

namespace zq {

std::shared_ptr<ZQGetRecommendUserApi> ZQGetRecommendUserApi::initRecommendUserWithOpenType(
    const QString& opType, qint64 referId, qint64 pageSize, qint64 type, qint64 needAlbum, qint64 needFollow) {
  return std::make_shared<ZQGetRecommendUserApi>(QVariantMap{{QStringLiteral("opType"), opType},
                                                             {QStringLiteral("referId"), referId},
                                                             {QStringLiteral("size"), pageSize},
                                                             {QStringLiteral("type"), type},
                                                             {QStringLiteral("needAlbum"), needAlbum},
                                                             {QStringLiteral("needFollow"), needFollow}});
}

bool ZQGetRecommendUserApi::parseResponseWithJSONObject(const QJsonValue& json) {
  announcerList = ZQAnnouncer::getAnnouncerListWithData(json);
  return true;
}

}  // namespace zq
