#pragma once
// Blocks ("state" 4) or unblocks ("state" 0) a programme; administrators only.
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQAlbumEditApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/snsresource/AblumnEdit.action"); }
};

}  // namespace zq
