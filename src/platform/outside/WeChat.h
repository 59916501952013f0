#pragma once
// The WeChat platform: app registration, the installed check, requests (authorisation,
// payment, a web-page message) and the responses, which come back into the app as a URL
// whose scheme is the WeChat app id; the app hands that URL to handleOpenUrl, which
// answers through the delegate's onResp. There is no WeChat on the desktop: FakeWeChat
// answers as the platform would.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <variant>

namespace zq {

struct WXAuthRequest {
  QString scope = QStringLiteral("snsapi_userinfo");
  QString state;  // optional; echoed in the response
};

struct WXPayRequest {
  QString appId;
  QString partnerId;
  QString prepayId;
  QString package;
  QString nonceStr;
  quint32 timeStamp = 0;
  QString sign;
};

struct WXMessageRequest {
  enum Scene { Session = 0, Timeline = 1 };  // a friend, or moments
  QString title;
  QString description;
  QByteArray thumbnail;  // image data
  QString url;
  int scene = Session;
};

using WXRequest = std::variant<WXAuthRequest, WXPayRequest, WXMessageRequest>;

struct WXResponse {
  enum class Kind { Auth, Pay, Message };
  // errCode values of the platform.
  static constexpr int kSuccess = 0;
  static constexpr int kCommon = -1;
  static constexpr int kUserCancel = -2;
  static constexpr int kAuthDenied = -4;

  Kind kind = Kind::Message;
  int errCode = kSuccess;
  QString errStr;
  QString code;   // Auth: the authorisation code on success
  QString state;  // Auth: the request's state
};

class WXApiDelegate {
 public:
  virtual ~WXApiDelegate() = default;
  virtual void onResp(const WXResponse& response) = 0;
};

class WeChatApi {
 public:
  virtual ~WeChatApi() = default;
  virtual bool registerApp(const QString& appId, const QString& description) = 0;
  virtual bool isInstalled() const = 0;
  // Hands the request to the WeChat app; false when it cannot be sent (not installed,
  // not registered).
  virtual bool sendReq(const WXRequest& request) = 0;
  // True when `url` is a WeChat response for the registered app; the delegate's onResp is
  // called before it returns.
  virtual bool handleOpenUrl(const QUrl& url, WXApiDelegate* delegate) = 0;

  // The registered WeChat service (a FakeWeChat unless another was installed).
  static WeChatApi& shared();
};

}  // namespace zq
