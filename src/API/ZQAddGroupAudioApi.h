#pragma once
// Checks ("type" 0) or publishes a recording (1) or a text post (3) in a listener group.
// POST: the address carries "imei" and "token", the body the signed parameters.
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"
#include "API/ZQRequestAgent.h"

namespace zq {

class ZQAddGroupAudioApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override {
    return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/zzharu/group/addGroupAudio.action"));
  }
  int requestMethod() const override { return ZQRequestMethodPost; }
};

}  // namespace zq
