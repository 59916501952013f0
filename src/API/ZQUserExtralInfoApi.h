#pragma once
// Fetches extra information of the user (0: for the account tab and standings, 1: the
// social bindings).
#include "API/ZQRequest.h"

namespace zq {

class ZQUserExtralInfoApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;
  quint64 type = 0;

  QVariantMap requestParams() const override;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
