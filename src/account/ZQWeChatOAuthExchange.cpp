#include "account/ZQWeChatOAuthExchange.h"

#include "platform/foundation/Config.h"
#include "platform/net/HttpClient.h"

#include <QList>
#include <utility>

namespace zq {

namespace {

// "<base><path>?k1=v1&k2=v2" with every value percent-encoded, in the order given.
QUrl endpoint(const QString& path, const QList<std::pair<QString, QString>>& items) {
  QString base = Config::value(QStringLiteral("wechat.apiBase"), QStringLiteral("https://api.weixin.qq.com"));
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  QByteArray query;
  for (const auto& [key, value] : items) {
    if (!query.isEmpty()) query += '&';
    query += key.toLatin1() + '=' + QUrl::toPercentEncoding(value);
  }
  QUrl url(base + path, QUrl::StrictMode);
  if (!url.isValid()) return {};
  url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
  return url;
}

}  // namespace

ZQWeChatOAuthExchange::~ZQWeChatOAuthExchange() { cancel(); }

QUrl ZQWeChatOAuthExchange::accessTokenUrl(const QString& code) {
  return endpoint(QStringLiteral("/sns/oauth2/access_token"),
                  {{QStringLiteral("appid"), Config::value(QStringLiteral("wechat.appId"))},
                   {QStringLiteral("secret"), Config::value(QStringLiteral("wechat.appSecret"))},
                   {QStringLiteral("code"), code},
                   {QStringLiteral("grant_type"), QStringLiteral("authorization_code")}});
}

QUrl ZQWeChatOAuthExchange::userInfoUrl(const QString& accessToken, const QString& openId) {
  return endpoint(QStringLiteral("/sns/userinfo"),
                  {{QStringLiteral("access_token"), accessToken}, {QStringLiteral("openid"), openId}});
}

void ZQWeChatOAuthExchange::getAccessTokenWithCode(const QString& code, Reply reply) {
  start(accessTokenUrl(code), std::move(reply));
}

void ZQWeChatOAuthExchange::getUserInfoWithAccessToken(const QString& accessToken, const QString& openId,
                                                       Reply reply) {
  start(userInfoUrl(accessToken, openId), std::move(reply));
}

void ZQWeChatOAuthExchange::cancel() {
  if (const auto operation = std::exchange(m_operation, nullptr)) {
    operation->clearCompletionBlock();
    operation->cancel();
  }
}

bool ZQWeChatOAuthExchange::isInFlight() const { return m_operation && !m_operation->isFinished(); }

void ZQWeChatOAuthExchange::start(const QUrl& url, Reply reply) {
  cancel();
  if (!url.isValid()) return;
  HttpRequest request;
  request.path = url.toString(QUrl::FullyEncoded);
  request.method = HttpMethod::Get;
  request.useCookies = false;
  // Not one of the service's requests: a cancel of those leaves it running.
  request.cancellable = false;
  request.timeoutMs = 30000;
  // The code exchange carries the app secret and its reply the access token: neither is
  // kept in the HTTP disk cache, and a reply is always the server's own.
  request.cachePolicy = CachePolicy::ReloadIgnoringCache;
  request.jsonMode = JsonMode::AnyValue;
  request.description = QStringLiteral("wechat-oauth");
  m_operation = HttpClient::shared().start(
      std::move(request),
      [reply = std::move(reply)](const HttpOperation&, const HttpResponse& response) {
        if (!response.json || !response.json->isObject()) return;
        if (reply) reply(response.json->toObject());
      },
      [](const HttpOperation&, const NetError&) {});
}

}  // namespace zq
