#pragma once
// The home page's rolling notices; the caller reads "status" and "list".
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQValidNotifyApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/notify/GetValidNotify.action"); }
};

}  // namespace zq
