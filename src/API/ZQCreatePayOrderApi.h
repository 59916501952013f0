#pragma once
// Creates the order of a coin top-up.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQCreatePayOrderApi : public ZQParamsApi {
 public:
  // `totalFee` is the price in yuan; it is sent in fen, rounded to the nearest fen.
  ZQCreatePayOrderApi(const QString& outOrderNo, quint64 type, qint64 num, double totalFee);
  static std::shared_ptr<ZQCreatePayOrderApi> initWithOutOrderNo(const QString& outOrderNo, quint64 type, qint64 num,
                                                                 double totalFee) {
    return std::make_shared<ZQCreatePayOrderApi>(outOrderNo, type, num, totalFee);
  }

  // The service's order number: "data" → "orderNo"; null when the reply has none.
  static QString getOrderNoFromResponseJSONObject(const QJsonValue& reply);

  QString requestUrl() const override;
};

}  // namespace zq
