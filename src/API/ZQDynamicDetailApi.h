#pragma once
// One dynamic ("contentId"); the caller reads "data".
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQDynamicDetailApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/snsresource/getDynamicDetail.action"); }
};

}  // namespace zq
