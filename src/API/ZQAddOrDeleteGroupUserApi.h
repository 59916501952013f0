#pragma once
// Joins, leaves or manages the members of a listener group ("opType" 1-5).
// POST: the address carries "imei" and "token", the body the signed parameters.
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"
#include "API/ZQRequestAgent.h"

namespace zq {

class ZQAddOrDeleteGroupUserApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override {
    return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/zzharu/group/addOrDeleteGroupUser.action"));
  }
  int requestMethod() const override { return ZQRequestMethodPost; }
};

}  // namespace zq
