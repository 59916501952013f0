#pragma once
// One page of paid tips: of one book (entity type 4) or programme (2), or, without the
// entity, of all works of the logged-in user. "referId" is 0 for the first page, else the
// id of the last record of the page before.
#include "API/ZQParamsApi.h"
#include "models/ZQRewardRecord.h"

namespace zq {

class ZQRewardRecordApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQRewardRecordApi> initRewardRecordWithEntityType(quint64 entityType, quint64 entityId,
                                                                           quint64 referId, quint64 pageSize);

  QString requestUrl() const override;
  // Fills rewardRecordList; always true. Also notes the reply's own status (see
  // ZQRewardCountApi).
  bool parseResponseWithJSONObject(const QJsonValue& json) override;
  ZQErrorPtr replyStatusError() const { return m_replyStatusError; }

  ZQList<ZQRewardRecord> rewardRecordList;

 private:
  ZQErrorPtr m_replyStatusError;
};

}  // namespace zq
