#pragma once
// A page of the user's conversations ("referId", "size", "opType").
// The caller gives the parameters; the reply's records are kept in `letterList`.
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQChatSession;

class ZQGetLetterNotifyApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/notify/getLetterNotify.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQChatSession> letterList;
};

}  // namespace zq
