#pragma once
// One payment transaction of the user, as the service lists it.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQTransaction : public ZQBaseModel {
 public:
  qint64 transactionId = 0;
  qint64 tradeType = 0;
  QString tradeNo;
  QString buyerEmail;
  QString gmtPayment;  // payment time as the service writes it
  QString tradeName;
  qint64 quantity = 0;
  double totalFee = 0;
  QString outTradeNo;
  qint64 state = 0;

  // Empty list for a reply that is not an object; no result when its "list" is not an array.
  static ZQOptionalList<ZQTransaction> getTransactionListWithDatasource(const QJsonValue& reply);
};

}  // namespace zq
