#include "API/ZQGetGroupUserListApi.h"

#include "models/ZQListenerGroupMember.h"

namespace zq {

std::shared_ptr<ZQGetGroupUserListApi> ZQGetGroupUserListApi::initListenerGroupMemberListWithGroupId(
    qint64 groupId, qint64 size, qint64 referId, const QString& opType) {
  return std::make_shared<ZQGetGroupUserListApi>(QVariantMap{{QStringLiteral("groupId"), groupId},
                                                             {QStringLiteral("size"), size},
                                                             {QStringLiteral("referId"), referId},
                                                             {QStringLiteral("opType"), opType}});
}

bool ZQGetGroupUserListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  memberList = ZQListenerGroupMember::getListenerGroupMemberListWithData(json);
  return true;
}

}  // namespace zq
