#pragma once
// A page of recommended announcers.
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQAnnouncer;

class ZQGetRecommendUserApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  // "opType", "referId", "size", "type", "needAlbum", "needFollow".
  static std::shared_ptr<ZQGetRecommendUserApi> initRecommendUserWithOpenType(const QString& opType, qint64 referId,
                                                                              qint64 pageSize, qint64 type,
                                                                              qint64 needAlbum, qint64 needFollow);
  // The same keys given by the caller, optionally with "typeId".
  static std::shared_ptr<ZQGetRecommendUserApi> initRecommendUserWithParams(const QVariantMap& params) {
    return std::make_shared<ZQGetRecommendUserApi>(params);
  }

  QString requestUrl() const override { return QStringLiteral("/zzharu/snsresource/getRecommendUsers.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQAnnouncer> announcerList;
};

}  // namespace zq
