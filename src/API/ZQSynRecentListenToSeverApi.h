#pragma once
// Sends recent listens ("list": a JSON text {"list":[...]}).
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQSynRecentListenToSeverApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientAddRecentListen.action"); }
};

}  // namespace zq
