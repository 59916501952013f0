#include "models/ZQRewardCount.h"

#include "models/ReplyReading.h"

namespace zq {

ZQList<ZQRewardCount> ZQRewardCount::convertToRewarCountArrayFromDataSource(const QJsonValue& reply) {
  using L = QLatin1String;
  ZQList<ZQRewardCount> counts;
  if (!reply.isObject()) return counts;
  for (const QJsonValue& element : read::array(reply.toObject(), L("list")).value_or(QJsonArray())) {
    if (!element.isObject()) continue;
    const QJsonObject o = element.toObject();
    auto count = std::make_shared<ZQRewardCount>();
    count->startTime = read::real(o, L("startTime"));
    count->endTime = read::real(o, L("endTime"));
    count->countName = read::text(o, L("name"));
    count->countAmount = read::uint64(o, L("amount"));
    counts.append(count);
  }
  return counts;
}

}  // namespace zq
