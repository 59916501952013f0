#pragma once
// The task list of the missions page.
#include "API/ZQRequest.h"
#include "models/ZQMissionGroup.h"

namespace zq {

class ZQMissionListApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQList<ZQMissionGroup> groups;
};

}  // namespace zq
