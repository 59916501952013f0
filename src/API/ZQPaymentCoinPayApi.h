#pragma once
// Pays an order from the user's coin balance.
#include "API/ZQRequest.h"

namespace zq {

class ZQPaymentCoinPayApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;
  QString outOrderNo;
  QString orderNo;
  qint64 totalFee = 0;  // coins
  // Balances after the payment, from the reply.
  double coin = 0;
  qint64 ticketBalance = 0;

  QVariantMap requestParams() const override;
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
