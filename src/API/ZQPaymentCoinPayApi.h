#pragma once
// Pays an order from the user's coin balance.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQPaymentCoinPayApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString outOrderNo;
  QString orderNo;
  qint64 totalFee = 0;  // coins
  // Balances after the payment, from the reply.
  double coin = 0;
  qint64 ticketBalance = 0;

  QVariantMap requestParams() const override;
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  QString requestUrl() const override;
};

}  // namespace zq
