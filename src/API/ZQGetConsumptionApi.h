#pragma once
// The user's order records; the caller reads them with
// ZQConsumption::getConsumptionListWithDatasource.
#include "API/ZQRequest.h"

namespace zq {

class ZQGetConsumptionApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
