#pragma once
// Exchanges points for one item. The parameters are built from the fields when the
// call starts; a missing uniqueId is sent as an empty text.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQExchangeStuffApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  qint64 stuffId = 0;
  qint64 pointsRequired = 0;
  QString uniqueId;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
