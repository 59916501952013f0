#pragma once
// The Weibo stand-in. Every request is recorded. A test answers the last request with
// respondAuthorize or respondMessage (status and fields as it likes); the answer arrives
// as "wb<app key>://response?…" through Application::openUrl. In the interactive mode
// (a prompt set) each request asks the developer for the outcome.
#include <memory>
#include <vector>

#include "platform/outside/StandinSupport.h"
#include "platform/outside/Weibo.h"

namespace zq {

class StandinPrompt;

class FakeWeibo final : public WeiboApi {
 public:
  bool registerApp(const QString& appKey) override;
  bool isInstalled() const override { return m_installed; }
  bool sendAuthorizeRequest(const WeiboAuthorizeRequest& request) override;
  bool sendMessageRequest(const WeiboMessage& message, const std::optional<WeiboAuthorizeRequest>& auth) override;
  bool handleOpenUrl(const QUrl& url, WeiboDelegate* delegate) override;

  // Test controls. `fields` supplies everything but the kind and status.
  void setInstalled(bool installed) { m_installed = installed; }
  const std::vector<StandinCall>& calls() const { return m_calls; }
  const std::vector<WeiboMessage>& sentMessages() const { return m_messages; }
  void respondAuthorize(int statusCode, const WeiboResponse& fields = {});
  void respondMessage(int statusCode, const WeiboResponse& fields = {});

  void setPrompt(std::shared_ptr<StandinPrompt> prompt) { m_prompt = std::move(prompt); }
  bool isInteractive() const { return m_prompt != nullptr; }

 private:
  void deliver(WeiboResponse response);
  void ask(WeiboResponse::Kind kind);

  QString m_appKey;
  bool m_installed = true;
  std::vector<WeiboMessage> m_messages;
  std::vector<StandinCall> m_calls;
  std::shared_ptr<StandinPrompt> m_prompt;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace zq
