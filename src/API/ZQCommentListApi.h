#pragma once
// A page of an entity's comments ("opType" "H"/"T" by reference, "SC" the hot ones by page number).
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQCommentListApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/interactclient/GetBookComment.action"); }
};

}  // namespace zq
