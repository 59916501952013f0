#pragma once
// A page of dynamics: of the hottest announcers (type 1), of those the user follows (2), or
// of one user (3).
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQDynamic;

class ZQGetDynamicListApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQGetDynamicListApi> initDynamicListApiWithType(qint64 type, qint64 userId, qint64 size,
                                                                         qint64 referId, const QString& opType);

  QString requestUrl() const override { return QStringLiteral("/zzharu/snsresource/getDynamicList.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQDynamic> dynamicList;
};

}  // namespace zq
