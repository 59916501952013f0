#pragma once
// One order (consumption) record of the user's payment history.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQConsumption : public ZQBaseModel {
 public:
  QString orderNo;
  QString name;
  QString remark;
  double totalFee = 0;          // whole hundredths of the currency unit
  double discountTotalFee = 0;  // whole hundredths of the currency unit
  QString payType;
  qint64 status = 0;
  double createTime = 0;  // milliseconds since 1970

  // Empty list for a reply that is not an object; no result when its "list" is not an array.
  static ZQOptionalList<ZQConsumption> getConsumptionListWithDatasource(const QJsonValue& reply);
};

}  // namespace zq
