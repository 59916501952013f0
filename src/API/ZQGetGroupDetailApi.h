#pragma once
// One listener group ("groupId").
#include "API/ZQParamsApi.h"

namespace zq {

class ZQListenerGroupDetail;

class ZQGetGroupDetailApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQGetGroupDetailApi> initWithGroupId(qint64 groupId);

  QString requestUrl() const override { return QStringLiteral("/zzharu/group/getGroupDetail.action"); }
  // The group of "data" (the first, when "data" lists several).
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  std::shared_ptr<ZQListenerGroupDetail> groupDetail;
};

}  // namespace zq
