#pragma once
// A page of recommended listen collections.
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQFolderListApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/collection/getRecommendFolders.action"); }
};

}  // namespace zq
