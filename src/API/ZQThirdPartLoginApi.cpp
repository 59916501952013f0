#include "API/ZQThirdPartLoginApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQThirdPartLoginApi::requestUrl() const {
  return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/zzharu/usercenter/ThirdPartyLogin.action"));
}

}  // namespace zq
