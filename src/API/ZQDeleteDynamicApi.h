#pragma once
// Deletes a dynamic ("id"; a group post also "type" 1 and "groupId").
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQDeleteDynamicApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/snsresource/delDynamic.action"); }
};

}  // namespace zq
