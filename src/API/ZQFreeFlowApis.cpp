#include "API/ZQFreeFlowApis.h"

#include <QJsonObject>

#include "API/ZQReplyValues.h"
#include "API/ZQRequestAgent.h"

namespace zq {

namespace {
QString stringOf(const QJsonObject& object, const char* key) {
  const QJsonValue value = object.value(QLatin1String(key));
  return value.isString() ? value.toString() : QString();
}
}  // namespace

bool ZQFFGetUnikeyApi::parseResponseWithJSONObject(const QJsonValue& json) {
  unikey = stringOf(json.toObject(), "unikey");
  return true;
}

std::shared_ptr<ZQFreeFlowRequest> ZQFFGetUnikeyApi::freshRequest() const {
  auto fresh = std::make_shared<ZQFFGetUnikeyApi>();
  fresh->setRequestParams(requestParams());
  return fresh;
}

ZQFFGetAuthTokenApi::ZQFFGetAuthTokenApi(const QString& unikey)
    : ZQFreeFlowRequest(QVariantMap{{QStringLiteral("unikey"), unikey}}) {}

bool ZQFFGetAuthTokenApi::parseResponseWithJSONObject(const QJsonValue& json) {
  token.clear();
  callNumber.clear();
  const QJsonValue tokenValue = json.toObject().value(QStringLiteral("token"));
  if (!tokenValue.isObject()) return false;
  const QJsonObject object = tokenValue.toObject();
  token = stringOf(object, "access_token");
  callNumber = stringOf(object, "callNumber");
  return true;
}

std::shared_ptr<ZQFreeFlowRequest> ZQFFGetAuthTokenApi::freshRequest() const {
  auto fresh = std::make_shared<ZQFFGetAuthTokenApi>(QString());
  fresh->setRequestParams(requestParams());
  return fresh;
}

ZQFFQueryProductApi::ZQFFQueryProductApi(const QString& accessToken)
    : ZQParamsApi(QVariantMap{{QStringLiteral("access_token"), accessToken.isEmpty() ? QVariant() : QVariant(accessToken)}}) {}

bool ZQFFQueryProductApi::parseResponseWithJSONObject(const QJsonValue& json) {
  const QJsonObject object = json.toObject();
  const qint64 productState = replyInteger(object.value(QStringLiteral("state"))).value_or(0);
  const qint64 trialState = replyInteger(object.value(QStringLiteral("trialState"))).value_or(0);
  if (productState != 0 && productState != 2) {
    state = 1;
  } else {
    state = trialState == 1 ? 1 : 0;
  }
  return true;
}

ZQFFSaveTokenApi::ZQFFSaveTokenApi(const QString& accessToken, const QString& phone)
    : ZQParamsApi(QVariantMap{{QStringLiteral("access_token"), accessToken}, {QStringLiteral("phone"), phone}}) {}

QString ZQFFSaveTokenApi::requestUrl() const {
  return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/zzharu/freeflow/saveToken.action"));
}

}  // namespace zq
