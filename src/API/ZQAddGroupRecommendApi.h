#pragma once
// Recommends a book or programme to a listener group.
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQAddGroupRecommendApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/group/addGroupRecommend.action"); }
};

}  // namespace zq
