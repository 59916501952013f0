#pragma once
// A page of a listener group's members.
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQListenerGroupMember;

class ZQGetGroupUserListApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQGetGroupUserListApi> initListenerGroupMemberListWithGroupId(qint64 groupId, qint64 size,
                                                                                       qint64 referId,
                                                                                       const QString& opType);

  QString requestUrl() const override { return QStringLiteral("/zzharu/group/getGroupUserList.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQListenerGroupMember> memberList;
};

}  // namespace zq
