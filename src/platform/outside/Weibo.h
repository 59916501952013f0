#pragma once
// The Weibo platform: app registration, an authorisation request and a message request
// (text, image, with an optional authorisation part). Responses come back into the app as
// "wb<app key>://response…", handed to handleOpenUrl. There is no Weibo on the desktop:
// FakeWeibo answers as the platform would.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

namespace zq {

struct WeiboAuthorizeRequest {
  QString redirectUri;
  QString scope;  // "all" when sharing
};

struct WeiboMessage {
  QString text;
  QByteArray imageData;
};

struct WeiboResponse {
  enum class Kind { Authorize, Message };
  static constexpr int kSuccess = 0;
  static constexpr int kUserCancel = -1;

  Kind kind = Kind::Authorize;
  int statusCode = kSuccess;
  QString userId;
  QString accessToken;
  QString refreshToken;
  QDateTime expirationDate;
  QVariantMap userInfo;
  QVariantMap requestUserInfo;
};

class WeiboDelegate {
 public:
  virtual ~WeiboDelegate() = default;
  virtual void didReceiveWeiboResponse(const WeiboResponse& response) = 0;
};

class WeiboApi {
 public:
  virtual ~WeiboApi() = default;
  virtual bool registerApp(const QString& appKey) = 0;
  // Whether the Weibo app is on the device.
  virtual bool isInstalled() const = 0;
  virtual bool sendAuthorizeRequest(const WeiboAuthorizeRequest& request) = 0;
  virtual bool sendMessageRequest(const WeiboMessage& message, const std::optional<WeiboAuthorizeRequest>& auth) = 0;
  virtual bool handleOpenUrl(const QUrl& url, WeiboDelegate* delegate) = 0;

  static WeiboApi& shared();
};

}  // namespace zq
