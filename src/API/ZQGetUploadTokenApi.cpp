#include "API/ZQGetUploadTokenApi.h"

#include <QJsonObject>

#include "API/ZQRequestAgent.h"
#include "models/ReplyReading.h"

namespace zq {

QString ZQGetUploadTokenApi::requestUrl() const {
  return QStringLiteral("/zzharu/usercenter/ClientGetUploadToken.action");
}

std::optional<QVariantMap> ZQGetUploadTokenApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

bool ZQGetUploadTokenApi::parseResponseWithJSONObject(const QJsonValue& json) {
  const QJsonObject reply = json.toObject();
  uploadToken = read::text(reply, QLatin1String("uploadToken"));
  fileName = read::text(reply, QLatin1String("fileName"));
  return true;
}

}  // namespace zq
