#pragma once
// The signed Alipay order text of an order.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQPaymentAliPayApi : public ZQParamsApi {
 public:
  ZQPaymentAliPayApi() = default;
  ZQPaymentAliPayApi(const QString& orderNo, const QString& clientOrderNo)
      : outOrderNo(clientOrderNo), orderNo(orderNo) {}
  static std::shared_ptr<ZQPaymentAliPayApi> initWithOrderNo(const QString& orderNo, const QString& clientOrderNo) {
    return std::make_shared<ZQPaymentAliPayApi>(orderNo, clientOrderNo);
  }

  QString aliPayUrl;
  QString outOrderNo;
  QString orderNo;

  QVariantMap requestParams() const override;
  // False when the reply has no "data" → "orderInfo".
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  QString requestUrl() const override;
};

}  // namespace zq
