#pragma once
// Deletes comments ("ids").
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQDeleteCommentApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/interactclient/DelComment.action"); }
};

}  // namespace zq
