#pragma once
// Sends a private letter ("userId" the other user, "content"); keeps the new letter's id.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQAddLetterApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/notify/addLetter.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  qint64 msgId = 0;
};

}  // namespace zq
