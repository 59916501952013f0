#pragma once
// Creates a listen collection, or renames one ("id"); the caller reads "data"."folderId".
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQCreateFolderApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/collection/addFolder.action"); }
};

}  // namespace zq
