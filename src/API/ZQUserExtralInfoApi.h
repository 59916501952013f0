#pragma once
// Fetches extra information of the user (0: for the account tab and standings, 1: the
// social bindings).
#include "API/ZQParamsApi.h"
#include "models/ZQUserExtralInfo.h"

namespace zq {

class ZQUserExtralInfoApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  quint64 type = 0;

  QVariantMap requestParams() const override;

  QString requestUrl() const override;
  // Always sets extralInfo, from the reply's "data" (all 0 without one).
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  std::shared_ptr<ZQUserExtralInfo> extralInfo;
};

}  // namespace zq
