#include "models/ZQRewardRecord.h"

#include "models/ReplyReading.h"

namespace zq {

ZQList<ZQRewardRecord> ZQRewardRecord::convetToRewarRecordArrayFromDataSource(const QJsonValue& reply) {
  using L = QLatin1String;
  ZQList<ZQRewardRecord> records;
  if (!reply.isObject()) return records;
  for (const QJsonValue& element : read::array(reply.toObject(), L("list")).value_or(QJsonArray())) {
    if (!element.isObject()) continue;
    const QJsonObject o = element.toObject();
    auto record = std::make_shared<ZQRewardRecord>();
    record->referId = read::uint64(o, L("id"));
    record->recordName = read::text(o, L("name"));
    record->userId = read::uint64(o, L("userId"));
    record->userNick = read::text(o, L("userName"));
    record->userCover = read::text(o, L("cover"));
    record->userFlag = read::uint64(o, L("flag"));
    record->rewardAmount = read::uint64(o, L("amount"));
    record->rewardMsg = read::text(o, L("leaveMsg"));
    record->rewardTime = read::real(o, L("createTime"));
    records.append(record);
  }
  return records;
}

}  // namespace zq
