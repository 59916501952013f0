#pragma once
// The tipping statistics of the logged-in user (the session token says whose): the
// overall total first, then the service's periods in the order they are shown.
#include "API/ZQParamsApi.h"
#include "models/ZQRewardCount.h"

namespace zq {

class ZQRewardCountApi : public ZQParamsApi {
 public:
  ZQRewardCountApi() = default;

  QString requestUrl() const override;
  // Fills rewardCountList; always true. Also notes the reply's own status, which a
  // parallel gateway call does not check for the calls it carries.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;
  // The failure the last reply itself carried ("status" not 0), or none.
  ZQErrorPtr replyStatusError() const { return m_replyStatusError; }

  ZQList<ZQRewardCount> rewardCountList;

 private:
  ZQErrorPtr m_replyStatusError;
};

}  // namespace zq
