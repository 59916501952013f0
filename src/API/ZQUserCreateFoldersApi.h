#pragma once
// A page of the listen collections a user created.
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQUserCreateFoldersApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/collection/getFolders.action"); }
};

}  // namespace zq
