#include "API/ZQAutoRegisterApi.h"

#include "API/ZQRequestAgent.h"
#include "models/ReplyReading.h"

namespace zq {

QString ZQAutoRegisterApi::requestUrl() const { return QStringLiteral("/zzharu/usercenter/AutoRegister.action"); }

std::optional<QVariantMap> ZQAutoRegisterApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

bool ZQAutoRegisterApi::parseResponseWithJSONObject(const QJsonValue& json) {
  token = read::text(json.toObject(), QLatin1String("token"));
  return !token.isEmpty();
}

}  // namespace zq
