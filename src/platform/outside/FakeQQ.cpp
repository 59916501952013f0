/*
 * Imitates the QQ login and share round trips by building callback URLs and reading them back.
 * With authorize() and sendReq() the outcome comes later, from a respond method called by a test
 * or by the prompt, and travels through deliver(). A URL with the auth host is for
 * handleAuthUrl(), which stores the session and tells the session delegate; one with the response
 * host is for handleOpenUrl(). setupOAuth() has to come first, since with an empty app id
 * authorize() and both handlers return false.
 */
#include "platform/outside/FakeQQ.h"

#include <QLoggingCategory>
#include <QUrlQuery>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/StandinPrompt.h"

Q_LOGGING_CATEGORY(lcQQ, "zq.qq")

namespace zq {

namespace {

const QString kAuthHost = QStringLiteral("auth");
const QString kResponseHost = QStringLiteral("response");

QJsonObject demoProfile() {
  return {{"ret", 0},
          {"msg", ""},
          {"nickname", StandinPrompt::text(QStringLiteral("qq.nickname"))},
          {"gender", QStringLiteral("男")},
          {"figureurl_qq_1", QStringLiteral("http://127.0.0.1:18686/files/images/cover-1.bmp")},
          {"figureurl_qq_2", QStringLiteral("http://127.0.0.1:18686/files/images/cover-1.bmp")}};
}

}  // namespace

QQApi& QQApi::shared() {
  const auto service = ServiceRegistry::getOrInstall<QQApi>([] { return std::make_shared<FakeQQ>(); });
  return *service;
}

void FakeQQ::setupOAuth(const QString& appId, QQSessionDelegate* delegate) {
  m_calls.push_back({QStringLiteral("setupOAuth"), {appId}});
  m_appId = appId;
  m_delegate = delegate;
}

bool FakeQQ::authorize(const QStringList& permissions, bool inSafari) {
  m_calls.push_back({QStringLiteral("authorize"), {permissions, inSafari}});
  if (m_appId.isEmpty()) return false;
  // Without a prompt the login stays open until a respond method is called; the true returned
  // below means only that the request was accepted.
  if (m_prompt) {
    std::weak_ptr<bool> alive = m_alive;
    m_prompt->ask(StandinPrompt::question(QStringLiteral("qq.login"),
                                          {QStringLiteral("success"), QStringLiteral("cancel"), QStringLiteral("failure")}),
                  [this, alive](int choice) {
                    if (!alive.lock()) return;
                    if (choice == 0) respondLogin(QStringLiteral("standin-qq-token"), QStringLiteral("standin-qq-openid"));
                    else if (choice == 1) respondLoginCancelled();
                    else respondLoginFailed();
                  });
  }
  return true;
}

bool FakeQQ::getUserInfo() {
  m_calls.push_back({QStringLiteral("getUserInfo"), {}});
  // Scripted send failures are looked at first, so one is used up even when there is no token.
  if (m_userInfoSendFailures > 0) {
    m_userInfoSendFailures--;
    return false;
  }
  // The token comes from an earlier successful handleAuthUrl(). A refusal here leaves the queued
  // replies untouched.
  if (m_accessToken.isEmpty() || !m_delegate) return false;
  std::pair<int, QJsonObject> reply{0, demoProfile()};
  // The reply is taken at the call, so several requests get the queued replies in the order they
  // were made; the demo profile serves once the queue is empty.
  if (!m_userInfo.empty()) {
    reply = m_userInfo.front();
    m_userInfo.pop_front();
  }
  std::weak_ptr<bool> alive = m_alive;
  dispatchMain([this, alive, reply] {
    // The delegate is read again on this turn, because setupOAuth() may have replaced or cleared
    // it since the request.
    if (alive.lock() && m_delegate) m_delegate->getUserInfoResponse(reply.first, reply.second);
  });
  return true;
}

int FakeQQ::sendReq(const QQNewsMessage& message, Scene scene) {
  // Recorded before the install check, so a share refused with kNotInstalled can still be
  // inspected.
  m_messages.push_back(message);
  m_calls.push_back({QStringLiteral("sendReq"), {message.title, message.url, scene == Scene::QZone ? 1 : 0}});
  if (!m_installed) return kNotInstalled;
  if (m_prompt) {
    std::weak_ptr<bool> alive = m_alive;
    m_prompt->ask(StandinPrompt::question(QStringLiteral("qq.share"), {QStringLiteral("success"), QStringLiteral("failure")}),
                  [this, alive](int choice) {
                    if (!alive.lock()) return;
                    if (choice == 0) respondShareSucceeded();
                    else respondShareFailed(StandinPrompt::text(QStringLiteral("qq.shareFailure")));
                  });
  }
  return kSent;
}

void FakeQQ::deliver(const QString& host, const QList<std::pair<QString, QString>>& items) {
  QUrl url;
  url.setScheme(scheme());
  url.setHost(host);
  url.setPath(QStringLiteral("/"));
  QUrlQuery query;
  // Encoded before it is added, so a value such as a&b travels as a%26b and does not split into a
  // second item; the handlers read it back with FullyDecoded.
  for (const auto& [key, value] : items) query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
  url.setQuery(query);
  deliverCallbackUrl(url);
}

void FakeQQ::respondLogin(const QString& accessToken, const QString& openId, qint64 expiresInSeconds) {
  // These keys are the ones handleAuthUrl() looks up by name, so both places must change together.
  deliver(kAuthHost, {{"result", "ok"},
                      {"access_token", accessToken},
                      {"openid", openId},
                      {"expires_in", QString::number(expiresInSeconds)}});
}

void FakeQQ::respondLoginCancelled() { deliver(kAuthHost, {{"result", "cancel"}}); }
void FakeQQ::respondLoginFailed() { deliver(kAuthHost, {{"result", "error"}}); }
void FakeQQ::respondNoNetwork() { deliver(kAuthHost, {{"result", "nonetwork"}}); }
void FakeQQ::respondShareSucceeded() { deliver(kResponseHost, {{"result", "0"}}); }

void FakeQQ::respondShareFailed(const QString& errorDescription) {
  deliver(kResponseHost, {{"result", "-4"}, {"error_description", errorDescription}});
}

bool FakeQQ::handleOpenUrl(const QUrl& url, QQApiDelegate* delegate) {
  m_calls.push_back({QStringLiteral("handleOpenUrl"), {url}});
  if (m_appId.isEmpty() || url.scheme() != scheme() || url.host() != kResponseHost) return false;
  const QUrlQuery query(url);
  QQResponse response{query.queryItemValue(QStringLiteral("result"), QUrl::FullyDecoded),
                      query.queryItemValue(QStringLiteral("error_description"), QUrl::FullyDecoded)};
  // A response without a result is refused and the delegate hears nothing; a valid one returns
  // true even when no delegate was passed.
  if (response.result.isEmpty()) return false;
  if (delegate) delegate->onResp(response);
  return true;
}

bool FakeQQ::handleAuthUrl(const QUrl& url) {
  m_calls.push_back({QStringLiteral("handleAuthUrl"), {url}});
  if (m_appId.isEmpty() || url.scheme() != scheme() || url.host() != kAuthHost) return false;
  const QUrlQuery query(url);
  const auto item = [&](const char* key) { return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
  const QString result = item("result");
  if (result == QLatin1String("ok")) {
    // The session is stored before the delegate is told, so tencentDidLogin() can call
    // getUserInfo() straight away.
    m_accessToken = item("access_token");
    m_openId = item("openid");
    // Turns a lifetime in seconds into a UTC time: 3600 received at 10:00 gives 11:00. Text that
    // is not a number converts to 0, so the session expires at once.
    m_expiration = Clock::current()->now().toUTC().addSecs(item("expires_in").toLongLong());
    qCDebug(lcQQ) << "login, token" << redacted(m_accessToken);
    if (m_delegate) m_delegate->tencentDidLogin();
  } else if (result == QLatin1String("cancel") || result == QLatin1String("error")) {
    // The token and openid of an earlier login stay as they were. The flag is true for a cancel
    // and false for an error.
    if (m_delegate) m_delegate->tencentDidNotLogin(result == QLatin1String("cancel"));
  } else if (result == QLatin1String("nonetwork")) {
    if (m_delegate) m_delegate->tencentDidNotNetWork();
  } else {
    return false;
  }
  return true;
}

}  // namespace zq
