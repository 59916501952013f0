#pragma once
// The list of goods points can be exchanged for.
#include "API/ZQParamsApi.h"
#include "models/ZQExchangeItemGroup.h"

namespace zq {

class ZQExchangeListApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  QString requestUrl() const override;
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQList<ZQExchangeItemGroup> groups;
};

}  // namespace zq
