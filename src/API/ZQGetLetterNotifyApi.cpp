#include "API/ZQGetLetterNotifyApi.h"

#include "models/ZQChatSession.h"

namespace zq {

bool ZQGetLetterNotifyApi::parseResponseWithJSONObject(const QJsonValue& json) {
  letterList = ZQChatSession::getChatSessionListWithDataSource(json);
  return true;
}

}  // namespace zq
