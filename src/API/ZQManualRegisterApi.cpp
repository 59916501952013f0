/*
 * Passes the registration path through ZQRequestAgent's POST helper on each call.
 */
#include "API/ZQManualRegisterApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQManualRegisterApi::requestUrl() const {
  return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/zzharu/usercenter/ManualRegister.action"));
}

}  // namespace zq
