#include "API/ZQThirdPartShareApi.h"

#include <QJsonObject>

#include "models/ReplyReading.h"

namespace zq {

QString ZQThirdPartShareApi::requestUrl() const { return QStringLiteral("/zzharu/userclient/ClientAddShare.action"); }

std::optional<QVariantMap> ZQThirdPartShareApi::requestArgument() {
  if (requestParams().isEmpty()) {
    setRequestParams({{QStringLiteral("entityId"), entityId},
                      {QStringLiteral("entityType"), entityType},
                      {QStringLiteral("sonId"), sonId},
                      {QStringLiteral("shareFlag"), shareFlag},
                      {QStringLiteral("opType"), opType},
                      {QStringLiteral("reqId"), uniqueTag}});
  }
  return ZQParamsApi::requestArgument();
}

bool ZQThirdPartShareApi::parseResponseWithJSONObject(const QJsonValue& json) {
  ZQRequest::parseResponseWithJSONObject(json);
  point = read::int64(json.toObject(), QLatin1String("addPoint"));
  return true;
}

}  // namespace zq
