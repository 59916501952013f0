/*
 * Fetches a session token for the device account; a reply without a token makes the parse report
 * failure.
 */
#include "API/ZQAutoRegisterApi.h"

#include "models/ReplyReading.h"

namespace zq {

QString ZQAutoRegisterApi::requestUrl() const { return QStringLiteral("/zzharu/usercenter/AutoRegister.action"); }

bool ZQAutoRegisterApi::parseResponseWithJSONObject(const QJsonValue& json) {
  token = read::text(json.toObject(), QLatin1String("token"));
  return !token.isEmpty();
}

}  // namespace zq
