#include "API/ZQSendPasswordEmailApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQSendPasswordEmailApi::requestUrl() const {
  return QStringLiteral("/zzharu/usercenter/SendPasswordEmail.action");
}

std::optional<QVariantMap> ZQSendPasswordEmailApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
