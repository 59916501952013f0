#pragma once
// A page of comment notices ("referId", "size", "opType").
// The caller gives the parameters; the reply's records are kept in `commentNotifyList`.
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQCommentNotice;

class ZQGetCommentNotifyApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/notify/getCommentNotify.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQCommentNotice> commentNotifyList;
};

}  // namespace zq
