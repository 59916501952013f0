#pragma once
// A listening ticket of the user: a voucher of fixed value, spent before coins. Amounts are
// in hundredths of the currency unit; times in milliseconds since 1970.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQUserTicket : public ZQBaseModel {
 public:
  qint64 Id = 0;
  qint64 balance = 0;
  qint64 deadlineTime = 0;
  qint64 faceValue = 0;
  QString sourceName;
  // 1 usable, 2 usable and partly spent, 5 to be claimed, 6 frozen, 7 used up, 8 expired.
  qint64 status = 0;
  QString helpUrl;

  // Missing or null keys leave 0 or no text; numbers and digit texts count by their value.
  static std::shared_ptr<ZQUserTicket> initWithDictionary(const QJsonObject& dict);
  // One ticket per object element of the reply's "list"; no tickets for any other shape.
  static ZQList<ZQUserTicket> parserListWithDatasource(const QJsonValue& reply);
};

}  // namespace zq
