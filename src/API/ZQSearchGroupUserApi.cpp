#include "API/ZQSearchGroupUserApi.h"

#include "models/ZQListenerGroupMember.h"

namespace zq {

bool ZQSearchGroupUserApi::parseResponseWithJSONObject(const QJsonValue& json) {
  memberList = ZQListenerGroupMember::getListenerGroupMemberListWithData(json);
  return true;
}

}  // namespace zq
