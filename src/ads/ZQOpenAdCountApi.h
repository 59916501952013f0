#pragma once
// The ad statistics upload to the log host ("/upload/clickAdvert"): one record's members,
// or one "list" parameter holding a batch.
#include "API/ZQRequest.h"

namespace zq {

class ZQOpenAdCountApi : public ZQRequest {
 public:
  explicit ZQOpenAdCountApi(QVariantMap params) : ZQRequest(std::move(params)) {}
  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
