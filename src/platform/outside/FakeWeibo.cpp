#include "platform/outside/FakeWeibo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <algorithm>

#include "platform/foundation/Clock.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/StandinPrompt.h"

namespace zq {

namespace {

constexpr int kOtherFailure = -3;

QByteArray encode(const WeiboResponse& r) {
  const QJsonObject object{{"kind", r.kind == WeiboResponse::Kind::Authorize ? "authorize" : "message"},
                           {"statusCode", r.statusCode},
                           {"userID", r.userId},
                           {"accessToken", r.accessToken},
                           {"refreshToken", r.refreshToken},
                           {"expirationDate", r.expirationDate.isValid() ? r.expirationDate.toString(Qt::ISODate) : QString()},
                           {"userInfo", QJsonObject::fromVariantMap(r.userInfo)},
                           {"requestUserInfo", QJsonObject::fromVariantMap(r.requestUserInfo)}};
  return QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64(QByteArray::Base64UrlEncoding);
}

std::optional<WeiboResponse> decode(const QString& text) {
  const auto bytes = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::Base64UrlEncoding |
                                                                         QByteArray::AbortOnBase64DecodingErrors);
  if (!bytes) return std::nullopt;
  const QJsonDocument document = QJsonDocument::fromJson(*bytes);
  const QJsonObject o = document.object();
  if (!document.isObject() || !o.value("statusCode").isDouble()) return std::nullopt;
  WeiboResponse r;
  r.kind = o.value("kind").toString() == QLatin1String("message") ? WeiboResponse::Kind::Message
                                                                   : WeiboResponse::Kind::Authorize;
  r.statusCode = o.value("statusCode").toInt();
  r.userId = o.value("userID").toString();
  r.accessToken = o.value("accessToken").toString();
  r.refreshToken = o.value("refreshToken").toString();
  r.expirationDate = QDateTime::fromString(o.value("expirationDate").toString(), Qt::ISODate);
  r.userInfo = o.value("userInfo").toObject().toVariantMap();
  r.requestUserInfo = o.value("requestUserInfo").toObject().toVariantMap();
  return r;
}

}  // namespace

WeiboApi& WeiboApi::shared() {
  const auto service = ServiceRegistry::getOrInstall<WeiboApi>([] { return std::make_shared<FakeWeibo>(); });
  return *service;
}

bool FakeWeibo::registerApp(const QString& appKey) {
  m_calls.push_back({QStringLiteral("registerApp"), {appKey}});
  const bool digits = !appKey.isEmpty() && std::all_of(appKey.begin(), appKey.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  if (!digits) return false;
  m_appKey = appKey;
  return true;
}

bool FakeWeibo::sendAuthorizeRequest(const WeiboAuthorizeRequest& request) {
  m_calls.push_back({QStringLiteral("sendAuthorizeRequest"), {request.redirectUri, request.scope}});
  if (m_appKey.isEmpty()) return false;
  if (m_prompt) ask(WeiboResponse::Kind::Authorize);
  return true;
}

bool FakeWeibo::sendMessageRequest(const WeiboMessage& message, const std::optional<WeiboAuthorizeRequest>& auth) {
  m_messages.push_back(message);
  m_calls.push_back({QStringLiteral("sendMessageRequest"),
                     {message.text, message.imageData.size(), auth ? auth->scope : QVariant()}});
  if (m_appKey.isEmpty() || !m_installed) return false;
  if (m_prompt) ask(WeiboResponse::Kind::Message);
  return true;
}

void FakeWeibo::ask(WeiboResponse::Kind kind) {
  std::weak_ptr<bool> alive = m_alive;
  const QString id = kind == WeiboResponse::Kind::Authorize ? QStringLiteral("weibo.login") : QStringLiteral("weibo.share");
  m_prompt->ask(StandinPrompt::question(id, {QStringLiteral("success"), QStringLiteral("cancel"), QStringLiteral("failure")}),
                [this, alive, kind](int choice) {
                  if (!alive.lock()) return;
                  const int status = choice == 0 ? WeiboResponse::kSuccess
                                     : choice == 1 ? WeiboResponse::kUserCancel
                                                   : kOtherFailure;
                  WeiboResponse fields;
                  if (status == WeiboResponse::kSuccess) {
                    fields.userId = QStringLiteral("5000000001");
                    fields.accessToken = QStringLiteral("standin-weibo-token");
                    fields.refreshToken = QStringLiteral("standin-weibo-refresh");
                    fields.expirationDate = Clock::current()->now().toUTC().addDays(30);
                  }
                  if (kind == WeiboResponse::Kind::Authorize) respondAuthorize(status, fields);
                  else respondMessage(status, fields);
                });
}

void FakeWeibo::deliver(WeiboResponse response) {
  QUrl url;
  url.setScheme(QStringLiteral("wb") + m_appKey);
  url.setHost(QStringLiteral("response"));
  url.setQuery(QStringLiteral("data=") + QString::fromLatin1(encode(response)));
  deliverCallbackUrl(url);
}

void FakeWeibo::respondAuthorize(int statusCode, const WeiboResponse& fields) {
  WeiboResponse r = fields;
  r.kind = WeiboResponse::Kind::Authorize;
  r.statusCode = statusCode;
  deliver(r);
}

void FakeWeibo::respondMessage(int statusCode, const WeiboResponse& fields) {
  WeiboResponse r = fields;
  r.kind = WeiboResponse::Kind::Message;
  r.statusCode = statusCode;
  deliver(r);
}

bool FakeWeibo::handleOpenUrl(const QUrl& url, WeiboDelegate* delegate) {
  m_calls.push_back({QStringLiteral("handleOpenUrl"), {url}});
  if (m_appKey.isEmpty() || url.scheme() != QStringLiteral("wb") + m_appKey || url.host() != QLatin1String("response"))
    return false;
  const auto response = decode(QUrlQuery(url).queryItemValue(QStringLiteral("data"), QUrl::FullyDecoded));
  if (!response) return false;
  if (delegate) delegate->didReceiveWeiboResponse(*response);
  return true;
}

}  // namespace zq
