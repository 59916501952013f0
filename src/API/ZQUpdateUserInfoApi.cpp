#include "API/ZQUpdateUserInfoApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQUpdateUserInfoApi::requestUrl() const {
  return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/zzharu/userclient/UpdateUserInfo.action"));
}

}  // namespace zq
