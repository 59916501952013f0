#include "API/ZQGetSystemNotifyApi.h"

#include "models/ZQSystemNotice.h"

namespace zq {

bool ZQGetSystemNotifyApi::parseResponseWithJSONObject(const QJsonValue& json) {
  systemMsgList = ZQSystemNotice::getSystemNoticeListithDataSource(json);
  return true;
}

}  // namespace zq
