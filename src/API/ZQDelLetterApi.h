#pragma once
// Deletes a conversation ("userId") or one letter of it ("userId", "msgId").
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQDelLetterApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/notify/deleteLetter.action"); }
};

}  // namespace zq
