#pragma once
// A page of a user's programmes; the caller reads "size" and the programmes.
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQUserProgramsApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/snsresource/getAlbumnList.action"); }
};

}  // namespace zq
