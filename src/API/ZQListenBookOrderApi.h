#pragma once
// The order of a book, chosen chapters or a tip. Its parameters are built from the
// fields when sent, so they may change until the call starts.
#include "API/ZQParamsApi.h"
#include "models/ZQServerCode.h"

namespace zq {

class ZQListenBookOrderApi : public ZQParamsApi {
 public:
  static constexpr quint64 kTradeTypeWholeBook = ZQTradeTypeWholeBook;

  // Makes the client's order number for the current user; opType 3, productCount 0.
  ZQListenBookOrderApi();

  QString outOrderNo;
  quint64 tradeType = 0;
  qint64 productId = 0;
  quint64 opType = 3;
  QString productItems;
  qint64 productCount = 0;
  qint64 totalPrice = 0;
  QString attach;
  // The service's order number, from the reply.
  QString orderNo;

  // "i:<user id>-<seconds since 1970, six decimals>".
  static QString paymentV3OutOrderNoWithUserId(qint64 userId);

  QVariantMap requestParams() const override;
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  QString requestUrl() const override;
};

}  // namespace zq
