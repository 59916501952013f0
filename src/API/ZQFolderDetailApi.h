#pragma once
// The detail of one listen collection ("folderId").
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQFolderDetailApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/collection/getFolderDetails.action"); }
};

}  // namespace zq
