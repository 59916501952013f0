#pragma once
// The WeChat stand-in. Every request is recorded. Nothing answers by itself: a test
// calls respondAuth, respondAuthCancelled, respondPay or respondShare, and the stand-in
// turns the answer into a callback URL whose scheme is the registered app id, delivered
// through Application::openUrl; the app's routing hands it back to handleOpenUrl. In the
// interactive mode (a prompt set) each sent request asks the developer for the outcome.
#include <memory>
#include <vector>

#include "platform/outside/StandinSupport.h"
#include "platform/outside/WeChat.h"

namespace zq {

class StandinPrompt;

class FakeWeChat final : public WeChatApi {
 public:
  bool registerApp(const QString& appId, const QString& description) override;
  bool isInstalled() const override { return m_installed; }
  bool sendReq(const WXRequest& request) override;
  bool handleOpenUrl(const QUrl& url, WXApiDelegate* delegate) override;

  // Test controls.
  void setInstalled(bool installed) { m_installed = installed; }
  QString appId() const { return m_appId; }
  const std::vector<WXRequest>& requests() const { return m_requests; }
  const std::vector<StandinCall>& calls() const { return m_calls; }
  void respondAuth(const QString& code);
  void respondAuthCancelled();
  void respondPay(int errCode);
  void respondShare(int errCode);
  // The user comes back from WeChat without a result: only the application's
  // background-to-foreground passage, no URL.
  void returnWithoutResult();

  void setPrompt(std::shared_ptr<StandinPrompt> prompt) { m_prompt = std::move(prompt); }
  bool isInteractive() const { return m_prompt != nullptr; }

 private:
  void deliver(const QString& host, const QList<std::pair<QString, QString>>& query);
  void ask(const WXRequest& request);

  QString m_appId;
  bool m_installed = true;
  QString m_lastState;
  std::vector<WXRequest> m_requests;
  std::vector<StandinCall> m_calls;
  std::shared_ptr<StandinPrompt> m_prompt;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace zq
