#include "API/ZQCheckAccountExistApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQCheckAccountExistApi::requestUrl() const {
  return QStringLiteral("/zzharu/usercenter/CheckAccountExist.action");
}

std::optional<QVariantMap> ZQCheckAccountExistApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
