#pragma once
// An announcer's recent listens ("userId", "size"); the caller reads "list".
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQAnnRecentListensApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/getNewRecents.action"); }
};

}  // namespace zq
