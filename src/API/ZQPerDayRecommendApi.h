#pragma once
// The daily recommendations of the listen bar ("type").
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQEntity;

class ZQPerDayRecommendApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQPerDayRecommendApi> initWithRecommendType(qint64 type);

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/getRecommend.action"); }
  // True when there is at least one item.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQList<ZQEntity> perDayRecommends;
};

}  // namespace zq
