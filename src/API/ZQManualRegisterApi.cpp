#include "API/ZQManualRegisterApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQManualRegisterApi::requestUrl() const {
  return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/zzharu/usercenter/ManualRegister.action"));
}

std::optional<QVariantMap> ZQManualRegisterApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
