#pragma once
// Likes ("opType" 0) an entity or takes the like back ("opType" 1).
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQLikeApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/snsresource/snsAddLike.action"); }
};

}  // namespace zq
