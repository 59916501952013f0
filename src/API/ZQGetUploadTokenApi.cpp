#include "API/ZQGetUploadTokenApi.h"

#include <QJsonObject>

#include "models/ReplyReading.h"

namespace zq {

QString ZQGetUploadTokenApi::requestUrl() const {
  return QStringLiteral("/zzharu/usercenter/ClientGetUploadToken.action");
}

bool ZQGetUploadTokenApi::parseResponseWithJSONObject(const QJsonValue& json) {
  const QJsonObject reply = json.toObject();
  uploadToken = read::text(reply, QLatin1String("uploadToken"));
  fileName = read::text(reply, QLatin1String("fileName"));
  return true;
}

}  // namespace zq
