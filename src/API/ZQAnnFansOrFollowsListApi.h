#pragma once
// A page of a user's fans ("fans" 1) or follows ("fans" 0).
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQAnnFansOrFollowsListApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/snsresource/getUserFollowing.action"); }
};

}  // namespace zq
