#include "platform/outside/FakeWeChat.h"

#include <QLoggingCategory>
#include <QUrlQuery>
#include <algorithm>

#include "platform/foundation/Application.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/StandinPrompt.h"

Q_LOGGING_CATEGORY(lcWeChat, "zq.wechat")

namespace zq {

namespace {

// The hosts of the stand-in's callback URLs, one per response kind.
const QString kWeChatAuthHost = QStringLiteral("oauth");
const QString kPayHost = QStringLiteral("pay");
const QString kMessageHost = QStringLiteral("message");

// "wx" and 16 lower-case hexadecimal digits.
bool isAppId(const QString& id) {
  return id.size() == 18 && id.startsWith(QLatin1String("wx")) &&
         std::all_of(id.begin() + 2, id.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

}  // namespace

WeChatApi& WeChatApi::shared() {
  const auto service = ServiceRegistry::getOrInstall<WeChatApi>([] { return std::make_shared<FakeWeChat>(); });
  return *service;
}

bool FakeWeChat::registerApp(const QString& appId, const QString& description) {
  m_calls.push_back({QStringLiteral("registerApp"), {appId, description}});
  if (!isAppId(appId)) {
    qCWarning(lcWeChat) << "refusing an app id that is not \"wx\" and 16 hex digits";
    return false;
  }
  m_appId = appId;
  return true;
}

bool FakeWeChat::sendReq(const WXRequest& request) {
  m_requests.push_back(request);
  m_calls.push_back({QStringLiteral("sendReq"), {int(request.index())}});
  if (!m_installed || m_appId.isEmpty()) return false;
  if (const auto* auth = std::get_if<WXAuthRequest>(&request)) m_lastState = auth->state;
  if (m_prompt) ask(request);
  return true;
}

void FakeWeChat::ask(const WXRequest& request) {
  std::weak_ptr<bool> alive = m_alive;
  const QStringList choices{QStringLiteral("success"), QStringLiteral("cancel"), QStringLiteral("failure")};
  enum { Success, Cancel, Failure };
  const int kind = int(request.index());
  const QString id = kind == 0 ? QStringLiteral("wechat.auth") : kind == 1 ? QStringLiteral("wechat.pay")
                                                                          : QStringLiteral("wechat.share");
  m_prompt->ask(StandinPrompt::question(id, choices), [this, alive, kind](int choice) {
    if (!alive.lock()) return;
    const int errCode = choice == Success ? WXResponse::kSuccess
                        : choice == Cancel ? WXResponse::kUserCancel
                                           : WXResponse::kCommon;
    switch (kind) {
      case 0:
        if (choice == Success) respondAuth(StandinPrompt::text(QStringLiteral("wechat.authCode")));
        else if (choice == Cancel) respondAuthCancelled();
        else deliver(kWeChatAuthHost, {{"errCode", QString::number(WXResponse::kAuthDenied)}, {"state", m_lastState}});
        break;
      case 1: respondPay(errCode); break;
      default: respondShare(errCode); break;
    }
  });
}

void FakeWeChat::deliver(const QString& host, const QList<std::pair<QString, QString>>& items) {
  QUrl url;
  url.setScheme(m_appId);
  url.setHost(host);
  url.setPath(QStringLiteral("/"));
  QUrlQuery query;
  for (const auto& [key, value] : items) query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
  url.setQuery(query);
  deliverCallbackUrl(url);
}

void FakeWeChat::respondAuth(const QString& code) { deliver(kWeChatAuthHost, {{"code", code}, {"state", m_lastState}}); }

void FakeWeChat::respondAuthCancelled() {
  deliver(kWeChatAuthHost, {{"errCode", QString::number(WXResponse::kUserCancel)}, {"state", m_lastState}});
}

void FakeWeChat::respondPay(int errCode) {
  deliver(kPayHost, {{"returnKey", QString()}, {"ret", QString::number(errCode)}});
}

void FakeWeChat::respondShare(int errCode) { deliver(kMessageHost, {{"errCode", QString::number(errCode)}}); }

void FakeWeChat::returnWithoutResult() {
  auto& app = Application::shared();
  if (app.state() == Application::State::Active) {
    app.resignActive();
    app.enterBackground();
  }
  app.enterForeground();
  app.becomeActive();
}

bool FakeWeChat::handleOpenUrl(const QUrl& url, WXApiDelegate* delegate) {
  m_calls.push_back({QStringLiteral("handleOpenUrl"), {url}});
  if (m_appId.isEmpty() || url.scheme() != m_appId) return false;
  const QUrlQuery query(url);
  const auto item = [&](const char* key) { return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
  bool ok = true;
  WXResponse response;
  if (url.host() == kWeChatAuthHost) {
    response.kind = WXResponse::Kind::Auth;
    response.code = item("code");
    response.state = item("state");
    response.errCode = response.code.isEmpty() ? item("errCode").toInt(&ok) : WXResponse::kSuccess;
  } else if (url.host() == kPayHost) {
    response.kind = WXResponse::Kind::Pay;
    response.errCode = item("ret").toInt(&ok);
  } else if (url.host() == kMessageHost) {
    response.kind = WXResponse::Kind::Message;
    response.errCode = item("errCode").toInt(&ok);
  } else {
    return false;
  }
  if (!ok) return false;  // not a response this platform wrote
  if (delegate) delegate->onResp(response);
  return true;
}

}  // namespace zq
