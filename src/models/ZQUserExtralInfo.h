#pragma once
// Figures about the logged-in user that change often and are fetched on their own:
// points, listening tickets, the daily sign-in state, how the points row is worded, and
// the outside-platform accounts bound to the account.
#include <QJsonValue>
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQUserThirdPlatform : public ZQBaseModel {
 public:
  qint64 type = 0;  // platform code: 1 QQ, 2 Weibo, any other WeChat
  QString nickName;

  static std::shared_ptr<ZQUserThirdPlatform> initWithDict(const QJsonValue& dict);
};

class ZQUserExtralInfo : public ZQBaseModel {
 public:
  qint64 point = 0;
  qint64 receivedCouponCount = 0;  // "ticketReceiveCount"
  qint64 expiredCouponCount = 0;   // "ticketExpireCount"
  qint64 sign = 0;
  qint64 pointDisplayBehavior = 0;  // "pointShow"
  ZQList<ZQUserThirdPlatform> platforms;

  // The five numbers of `dict`; a missing key, or a value that reads as no number, is 0.
  static std::shared_ptr<ZQUserExtralInfo> initWithDict(const QJsonValue& dict);
  // From the whole reply: its "data" object with the "thirdNick" list. Always a record.
  static std::shared_ptr<ZQUserExtralInfo> parseObjectFromJSON(const QJsonValue& reply);

  // The account tab's ticket text: tickets about to expire first, then tickets to collect.
  QString ticketText() const;
};

}  // namespace zq
