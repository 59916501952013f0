#include "API/ZQGetLetterDetailApi.h"

#include "models/ZQChatMessageDetail.h"

namespace zq {

bool ZQGetLetterDetailApi::parseResponseWithJSONObject(const QJsonValue& json) {
  messageList = ZQChatMessageDetail::getChatMessageDetailWithDataSource(json);
  return true;
}

}  // namespace zq
