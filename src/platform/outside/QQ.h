#pragma once
// The QQ platform: OAuth login (access token, open id, expiry, user information), the
// installed check and sharing a news message to a friend or to QZone. Login and share
// results come back into the app as a "tencent<app id>://" URL, which the app hands first
// to handleOpenUrl (share responses) and then to handleAuthUrl (login results). There is
// no QQ on the desktop: FakeQQ answers as the platform would.
#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace zq {

// Receives login results and the user-information reply, on the main thread.
class QQSessionDelegate {
 public:
  virtual ~QQSessionDelegate() = default;
  virtual void tencentDidLogin() = 0;
  virtual void tencentDidNotLogin(bool cancelled) = 0;
  virtual void tencentDidNotNetWork() = 0;
  // retCode 0 is success; `json` is the reply's object.
  virtual void getUserInfoResponse(int retCode, const QJsonObject& json) = 0;
};

struct QQNewsMessage {
  QString title;
  QString description;
  QByteArray previewImage;
  QString url;
};

struct QQResponse {
  QString result;  // "0" on success
  QString errorDescription;
};

class QQApiDelegate {
 public:
  virtual ~QQApiDelegate() = default;
  virtual void onResp(const QQResponse& response) = 0;
};

class QQApi {
 public:
  enum class Scene { Friend, QZone };
  // sendReq results.
  static constexpr int kSent = 0;
  static constexpr int kNotInstalled = 1;

  virtual ~QQApi() = default;
  // The OAuth object: the app id and the receiver of login results.
  virtual void setupOAuth(const QString& appId, QQSessionDelegate* delegate) = 0;
  virtual bool authorize(const QStringList& permissions, bool inSafari = false) = 0;
  virtual QString accessToken() const = 0;
  virtual QString openId() const = 0;
  virtual QDateTime expirationDate() const = 0;
  // Asks for the user information; false when it cannot be sent.
  virtual bool getUserInfo() = 0;
  virtual bool isInstalled() const = 0;
  virtual int sendReq(const QQNewsMessage& message, Scene scene) = 0;
  // The message handler: true for a share response, given to `delegate`.
  virtual bool handleOpenUrl(const QUrl& url, QQApiDelegate* delegate) = 0;
  // The authorisation handler: true for a login result, given to the session delegate.
  virtual bool handleAuthUrl(const QUrl& url) = 0;

  static QQApi& shared();
};

}  // namespace zq
