#include "API/ZQUserExtralInfoApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQUserExtralInfoApi::requestUrl() const { return QStringLiteral("/zzharu/userclient/userExtInfo.action"); }

std::optional<QVariantMap> ZQUserExtralInfoApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

QVariantMap ZQUserExtralInfoApi::requestParams() const { return {{QStringLiteral("type"), type}}; }

}  // namespace zq
