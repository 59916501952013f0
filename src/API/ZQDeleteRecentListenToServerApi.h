#pragma once
// Deletes recent listens ("ids", joined by ",").
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQDeleteRecentListenToServerApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientDeleteRecentListen.action"); }
};

}  // namespace zq
