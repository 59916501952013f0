#pragma once
// The picture behind an entity; the caller reads "picUrl".
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQGetPictureUrlApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/snsresource/getPicture.action"); }
};

}  // namespace zq
