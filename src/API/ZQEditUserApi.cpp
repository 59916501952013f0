/*
 * Posts a profile edit to a path first passed through the agent's helper for POST addresses.
 */
#include "API/ZQEditUserApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQEditUserApi::requestUrl() const {
  return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/zzharu/userclient/ClientEditUser.action"));
}

}  // namespace zq
