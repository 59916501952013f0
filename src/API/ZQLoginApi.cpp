/*
 * Passes the login path through ZQRequestAgent's POST helper on each call.
 */
#include "API/ZQLoginApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQLoginApi::requestUrl() const {
  return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/zzharu/usercenter/ClientLogon.action"));
}

}  // namespace zq
