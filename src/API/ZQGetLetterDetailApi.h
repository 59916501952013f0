#pragma once
// A page of the letters of one conversation ("referId", "size", "opType", "userId").
// The caller gives the parameters; the reply's records are kept in `messageList`.
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQChatMessageDetail;

class ZQGetLetterDetailApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/notify/getLetterDetail.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQChatMessageDetail> messageList;
};

}  // namespace zq
