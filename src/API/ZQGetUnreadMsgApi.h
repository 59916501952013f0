#pragma once
// The unread counts of the message centre ("msgType"; no parameters for type 0).
#include "API/ZQParamsApi.h"

namespace zq {

class ZQGetUnreadMsgApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/notify/getUnreadMsg.action"); }
  // Absent counts read as 0.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  qint64 systemNoticeCount = 0;
  qint64 commentNoticeCount = 0;
  qint64 chatSessionCount = 0;
  qint64 newFansCount = 0;
};

}  // namespace zq
