#pragma once
// Follows ("type" 1) or unfollows ("type" 2) the users of "userIds".
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQUnOrFollowAnnApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/snsresource/addFollower.action"); }
};

}  // namespace zq
