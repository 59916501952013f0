#include "API/ZQGetDynamicListApi.h"

#include "models/ZQDynamic.h"

namespace zq {

std::shared_ptr<ZQGetDynamicListApi> ZQGetDynamicListApi::initDynamicListApiWithType(qint64 type, qint64 userId,
                                                                                     qint64 size, qint64 referId,
                                                                                     const QString& opType) {
  return std::make_shared<ZQGetDynamicListApi>(QVariantMap{{QStringLiteral("type"), type},
                                                           {QStringLiteral("userId"), userId},
                                                           {QStringLiteral("size"), size},
                                                           {QStringLiteral("referId"), referId},
                                                           {QStringLiteral("opType"), opType}});
}

bool ZQGetDynamicListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  dynamicList = ZQDynamic::getDynamicsWithData(json);
  return true;
}

}  // namespace zq
