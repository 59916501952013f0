#pragma once
// The user's order records; the caller reads them with
// ZQConsumption::getConsumptionListWithDatasource.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQGetConsumptionApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
};

}  // namespace zq
