#pragma once
// The task list of the missions page.
#include "API/ZQParamsApi.h"
#include "models/ZQMissionGroup.h"

namespace zq {

class ZQMissionListApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  QString requestUrl() const override;
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQList<ZQMissionGroup> groups;
};

}  // namespace zq
