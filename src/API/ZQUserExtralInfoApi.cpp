/*
 * Sends the chosen type as the request's parameter and keeps the parsed reply in extralInfo;
 * parsing reports success whatever the JSON holds.
 */
#include "API/ZQUserExtralInfoApi.h"

namespace zq {

QString ZQUserExtralInfoApi::requestUrl() const { return QStringLiteral("/zzharu/userclient/userExtInfo.action"); }

bool ZQUserExtralInfoApi::parseResponseWithJSONObject(const QJsonValue& json) {
  extralInfo = ZQUserExtralInfo::parseObjectFromJSON(json);
  return true;
}

QVariantMap ZQUserExtralInfoApi::requestParams() const { return {{QStringLiteral("type"), type}}; }

}  // namespace zq
