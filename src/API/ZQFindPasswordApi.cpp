#include "API/ZQFindPasswordApi.h"

#include "API/ZQErrorManager.h"
#include "API/ZQRequestAgent.h"
#include "models/ReplyReading.h"

namespace zq {

QString ZQFindPasswordApi::requestUrl() const {
  return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/zzharu/usercenter/ClientBackToPwd.action"));
}

bool ZQFindPasswordApi::parseResponseWithJSONObject(const QJsonValue& json) {
  pwd = read::text(json.toObject(), QLatin1String("pwd"));
  return !pwd.isNull();
}

ZQErrorPtr ZQFindPasswordApi::replyContentError() const {
  return pwd.isNull() ? ZQErrorManager::errorWithCode(110) : nullptr;
}

}  // namespace zq
