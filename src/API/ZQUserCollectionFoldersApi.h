#pragma once
// A page of the listen collections a user collected.
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQUserCollectionFoldersApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/collection/getCollectionFolders.action"); }
};

}  // namespace zq
