#pragma once
// One listener-group post ("contentId").
#include "API/ZQParamsApi.h"

namespace zq {

class ZQListenerGroupDynamic;

class ZQGetGroupContentDetailApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/group/getGroupContentDetail.action"); }
  // The post of "data", without the republish bar.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  std::shared_ptr<ZQListenerGroupDynamic> dynamic;
};

}  // namespace zq
