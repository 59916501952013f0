#pragma once
// Members of a listener group found by a search ("groupId", "keyWord", "pageNum", "pageSize").
// The caller gives the parameters; the reply's records are kept in `memberList`.
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQListenerGroupMember;

class ZQSearchGroupUserApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/search/groupUser.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQListenerGroupMember> memberList;
};

}  // namespace zq
