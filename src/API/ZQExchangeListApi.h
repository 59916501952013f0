#pragma once
// The list of goods points can be exchanged for.
#include "API/ZQRequest.h"
#include "models/ZQExchangeItemGroup.h"

namespace zq {

class ZQExchangeListApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQList<ZQExchangeItemGroup> groups;
};

}  // namespace zq
