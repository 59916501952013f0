#pragma once
// The QQ stand-in. Every call is recorded. Login and share results are built only when a
// test calls respondLogin…/respondShare…, and arrive as "tencent<app id>://" URLs
// through Application::openUrl. The user-information reply is an ordinary request of the
// platform: it answers the delegate on a later turn, as scripted (code 0 with a demo
// profile unless queued otherwise). In the interactive mode (a prompt set) authorize and
// sendReq ask the developer for the outcome.
#include <deque>
#include <memory>
#include <vector>

#include "platform/outside/QQ.h"
#include "platform/outside/StandinSupport.h"

namespace zq {

class StandinPrompt;

class FakeQQ final : public QQApi {
 public:
  void setupOAuth(const QString& appId, QQSessionDelegate* delegate) override;
  bool authorize(const QStringList& permissions, bool inSafari) override;
  QString accessToken() const override { return m_accessToken; }
  QString openId() const override { return m_openId; }
  QDateTime expirationDate() const override { return m_expiration; }
  bool getUserInfo() override;
  bool isInstalled() const override { return m_installed; }
  int sendReq(const QQNewsMessage& message, Scene scene) override;
  bool handleOpenUrl(const QUrl& url, QQApiDelegate* delegate) override;
  bool handleAuthUrl(const QUrl& url) override;

  // Test controls.
  void setInstalled(bool installed) { m_installed = installed; }
  const std::vector<StandinCall>& calls() const { return m_calls; }
  const std::vector<QQNewsMessage>& sentMessages() const { return m_messages; }
  // An empty token is still a login the platform reports; the app decides what it means.
  void respondLogin(const QString& accessToken, const QString& openId, qint64 expiresInSeconds = 7776000);
  void respondLoginCancelled();
  void respondLoginFailed();
  void respondNoNetwork();
  void queueUserInfo(int retCode, const QJsonObject& json) { m_userInfo.push_back({retCode, json}); }
  // The next getUserInfo cannot be sent and answers false.
  void failNextUserInfoSend() { m_userInfoSendFailures++; }
  void respondShareSucceeded();
  void respondShareFailed(const QString& errorDescription);

  void setPrompt(std::shared_ptr<StandinPrompt> prompt) { m_prompt = std::move(prompt); }
  bool isInteractive() const { return m_prompt != nullptr; }

 private:
  void deliver(const QString& host, const QList<std::pair<QString, QString>>& query);
  QString scheme() const { return QStringLiteral("tencent") + m_appId; }

  QString m_appId;
  QQSessionDelegate* m_delegate = nullptr;
  bool m_installed = true;
  QString m_accessToken;
  QString m_openId;
  QDateTime m_expiration;
  std::deque<std::pair<int, QJsonObject>> m_userInfo;
  int m_userInfoSendFailures = 0;
  std::vector<QQNewsMessage> m_messages;
  std::vector<StandinCall> m_calls;
  std::shared_ptr<StandinPrompt> m_prompt;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace zq
