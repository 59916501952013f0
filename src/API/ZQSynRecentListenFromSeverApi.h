#pragma once
// The user's recent listens ("srcType" 101).
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQSynRecentListenFromSeverApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientGetRecentListenBooks.action"); }
};

}  // namespace zq
