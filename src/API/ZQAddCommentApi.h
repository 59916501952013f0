#pragma once
// Writes a comment; the caller reads "commentId" and "addPoint".
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQAddCommentApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/interactclient/AddComment.action"); }
};

}  // namespace zq
