#pragma once
// The client's own exchanges with WeChat's OAuth endpoints: an authorisation code for an
// access token and open id, and an access token and open id for the user's profile. One
// exchange at a time per object: a new one cancels the one in flight. Every query value
// is percent-encoded; the app secret (a configuration value) leaves the process only in
// the code exchange, and neither it nor any code, token or open id is logged. The base
// address of the endpoints is the "wechat.apiBase" setting. Main thread.
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace zq {

class HttpOperation;

class ZQWeChatOAuthExchange {
 public:
  // Called only when the reply is a JSON object; a transport failure, a cancel or a body
  // that is not an object ends the exchange silently.
  using Reply = std::function<void(const QJsonObject& reply)>;

  ZQWeChatOAuthExchange() = default;
  ~ZQWeChatOAuthExchange();
  ZQWeChatOAuthExchange(const ZQWeChatOAuthExchange&) = delete;
  ZQWeChatOAuthExchange& operator=(const ZQWeChatOAuthExchange&) = delete;

  // GET "/sns/oauth2/access_token?appid=…&secret=…&code=…&grant_type=authorization_code".
  void getAccessTokenWithCode(const QString& code, Reply reply);
  // GET "/sns/userinfo?access_token=…&openid=…".
  void getUserInfoWithAccessToken(const QString& accessToken, const QString& openId, Reply reply);
  void cancel();
  bool isInFlight() const;

  static QUrl accessTokenUrl(const QString& code);
  static QUrl userInfoUrl(const QString& accessToken, const QString& openId);

 private:
  void start(const QUrl& url, Reply reply);
  std::shared_ptr<HttpOperation> m_operation;
};

}  // namespace zq
