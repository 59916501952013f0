#pragma once
// Pins ("type" 1) or recommends ("type" 2) a group post, or cancels it ("opType" 2).
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQAddTopGroupApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/group/addTopGroup.action"); }
};

}  // namespace zq
