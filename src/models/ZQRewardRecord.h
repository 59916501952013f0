#pragma once
// One paid tip: who gave it, how much (fen), the message left with it, when (milliseconds
// since 1970) and, in lists of several works, the tipped work's name.
#include <QJsonValue>
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQRewardRecord : public ZQBaseModel {
 public:
  static constexpr quint64 kFlagVerified = 0x8000;
  static constexpr quint64 kFlagMember = 0x4000;

  quint64 referId = 0;       // "id": the paging cursor
  QString recordName;        // "name": the tipped work
  quint64 userId = 0;        // "userId"
  QString userNick;          // "userName"
  QString userCover;         // "cover"
  quint64 userFlag = 0;      // "flag"
  quint64 rewardAmount = 0;  // "amount"
  QString rewardMsg;         // "leaveMsg"
  double rewardTime = 0;     // "createTime"

  // The records of the reply's "list", in order; elements that are not objects are
  // skipped, and any other shape gives an empty list.
  static ZQList<ZQRewardRecord> convetToRewarRecordArrayFromDataSource(const QJsonValue& reply);
};

}  // namespace zq
