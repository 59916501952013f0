#include "API/ZQRewardCountApi.h"

namespace zq {

QString ZQRewardCountApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/rewardDailyStat.action"); }

bool ZQRewardCountApi::parseResponseWithJSONObject(const QJsonValue& json) {
  rewardCountList = ZQRewardCount::convertToRewarCountArrayFromDataSource(json);
  m_replyStatusError = parseResponseErrorWithJSONObject(json) ? nullptr : error();
  return true;
}

}  // namespace zq
