#pragma once
// A prepaid recharge card channel, and the card the user fills in for one recharge.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQCard : public ZQBaseModel {
 public:
  qint64 cardId = 0;
  QString name;
  QString frpId;  // channel code sent with a recharge
  QString money;  // the channel's money text as the service sends it
  qint64 state = 0;
  // Filled by the user for one recharge; never read from a reply.
  qint64 selectedMoney = 0;
  QString cardNo;
  QString cardPwd;
  qint64 vipSeletedMoney = 0;  // total of a membership purchase (trade type 3)
  qint64 vipMemberDays = 0;    // its days, sent as the quantity

  // One card per object element of the reply's "list"; no cards for any other shape.
  static ZQList<ZQCard> getCardListWithDatasource(const QJsonValue& reply);
};

}  // namespace zq
