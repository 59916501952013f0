#pragma once
// The price of a book (or another entity); the caller reads the reply.
#include "API/ZQRequest.h"

namespace zq {

class ZQListenBookPriceApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;
  qint64 entityType = 1;
  qint64 entityId = 0;

  QVariantMap requestParams() const override;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
