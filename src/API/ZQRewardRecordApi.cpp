#include "API/ZQRewardRecordApi.h"

namespace zq {

std::shared_ptr<ZQRewardRecordApi> ZQRewardRecordApi::initRewardRecordWithEntityType(quint64 entityType,
                                                                                    quint64 entityId, quint64 referId,
                                                                                    quint64 pageSize) {
  return std::make_shared<ZQRewardRecordApi>(QVariantMap{{QStringLiteral("entityType"), entityType},
                                                         {QStringLiteral("entityId"), entityId},
                                                         {QStringLiteral("referId"), referId},
                                                         {QStringLiteral("pageSize"), pageSize}});
}

QString ZQRewardRecordApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/rewardList.action"); }

bool ZQRewardRecordApi::parseResponseWithJSONObject(const QJsonValue& json) {
  rewardRecordList = ZQRewardRecord::convetToRewarRecordArrayFromDataSource(json);
  m_replyStatusError = parseResponseErrorWithJSONObject(json) ? nullptr : error();
  return true;
}

}  // namespace zq
