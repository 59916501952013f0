#include "API/ZQGetCommentNotifyApi.h"

#include "models/ZQCommentNotice.h"

namespace zq {

bool ZQGetCommentNotifyApi::parseResponseWithJSONObject(const QJsonValue& json) {
  commentNotifyList = ZQCommentNotice::getCommentNoticeListWithDataSource(json);
  return true;
}

}  // namespace zq
