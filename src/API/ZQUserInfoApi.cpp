#include "API/ZQUserInfoApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQUserInfoApi::requestUrl() const { return QStringLiteral("/zzharu/userclient/ClientGetUserInfo.action"); }

std::optional<QVariantMap> ZQUserInfoApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
