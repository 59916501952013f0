#include "API/ZQUserExtralInfoApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQUserExtralInfoApi::requestUrl() const { return QStringLiteral("/zzharu/userclient/userExtInfo.action"); }

std::optional<QVariantMap> ZQUserExtralInfoApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

bool ZQUserExtralInfoApi::parseResponseWithJSONObject(const QJsonValue& json) {
  extralInfo = ZQUserExtralInfo::parseObjectFromJSON(json);
  return true;
}

QVariantMap ZQUserExtralInfoApi::requestParams() const { return {{QStringLiteral("type"), type}}; }

}  // namespace zq
