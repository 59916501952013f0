#pragma once
// A page of system notices ("referId", "size", "opType").
// The caller gives the parameters; the reply's records are kept in `systemMsgList`.
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQSystemNotice;

class ZQGetSystemNotifyApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/notify/getSystemNotify.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQSystemNotice> systemMsgList;
};

}  // namespace zq
