#include "API/ZQThirdPartRegisterApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQThirdPartRegisterApi::requestUrl() const {
  return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/zzharu/usercenter/ThirdPartyRegister.action"));
}

}  // namespace zq
