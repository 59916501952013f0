#include "API/ZQGetUnreadMsgApi.h"

#include <QJsonObject>

#include "models/ReplyReading.h"

namespace zq {

bool ZQGetUnreadMsgApi::parseResponseWithJSONObject(const QJsonValue& json) {
  const QJsonObject reply = json.toObject();
  systemNoticeCount = read::int64(reply, QLatin1String("systemCount"));
  commentNoticeCount = read::int64(reply, QLatin1String("commentCount"));
  chatSessionCount = read::int64(reply, QLatin1String("letterCount"));
  newFansCount = read::int64(reply, QLatin1String("followCount"));
  return true;
}

}  // namespace zq
