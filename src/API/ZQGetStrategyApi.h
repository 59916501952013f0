#pragma once
// Fetches the strategies of one type (and mark); the caller reads them with
// ZQStrategy::getStrategyListWithDatasource.
#include "API/ZQRequest.h"

namespace zq {

class ZQGetStrategyApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
