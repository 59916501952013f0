#pragma once
// Deletes listen collections ("folderIds", joined by ",").
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQDeleteFolderApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/collection/deleteFolder.action"); }
};

}  // namespace zq
