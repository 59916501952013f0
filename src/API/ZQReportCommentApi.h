#pragma once
// Reports a comment or a user, or sends feedback on an entity.
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQReportCommentApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/interactclient/AddReport.action"); }
};

}  // namespace zq
