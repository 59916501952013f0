#pragma once
// Fetches the strategies of one type (and mark); the caller reads them with
// ZQStrategy::getStrategyListWithDatasource.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQGetStrategyApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  QString requestUrl() const override;
};

}  // namespace zq
