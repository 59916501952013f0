#pragma once
// Hot (type 2) or recommended (type 1) listener groups.
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQListenerGroupDetail;

class ZQGetRecommendGroupListApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  // "type", "size", "referId", "opType".
  static std::shared_ptr<ZQGetRecommendGroupListApi> initWithType(quint64 type, qint64 size, qint64 referId,
                                                                  const QString& opType);

  QString requestUrl() const override { return QStringLiteral("/zzharu/group/getRecommendList.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQList<ZQListenerGroupDetail> groupList;
};

}  // namespace zq
