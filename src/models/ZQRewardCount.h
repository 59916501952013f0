#pragma once
// One entry of the tipping statistics: the overall total (the reply's first entry) or the
// tips of one period that the service defines. Amounts are fen; times milliseconds since
// 1970, the end inclusive.
#include <QJsonValue>
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQRewardCount : public ZQBaseModel {
 public:
  double startTime = 0;     // "startTime"
  double endTime = 0;       // "endTime"
  QString countName;        // "name"
  quint64 countAmount = 0;  // "amount"

  // The entries of the reply's "list", in order; elements that are not objects are
  // skipped, and any other shape gives an empty list.
  static ZQList<ZQRewardCount> convertToRewarCountArrayFromDataSource(const QJsonValue& reply);
};

}  // namespace zq
