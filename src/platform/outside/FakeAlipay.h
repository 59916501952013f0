#pragma once
// The Alipay stand-in. The order string and scheme of every payment are recorded. A test
// answers the pending payment with respond(resultStatus, asText): when the Alipay app is
// installed (UrlOpener::canOpen("alipay")) the stand-in has opened "alipay://…" and the
// result comes back as "<fromScheme>://safepay/?…" through Application::openUrl;
// otherwise it comes through the pay completion. In the interactive mode (a prompt set)
// each payment asks the developer for the outcome.
#include <memory>
#include <vector>

#include "platform/outside/Alipay.h"
#include "platform/outside/StandinSupport.h"

namespace zq {

class StandinPrompt;

class FakeAlipay final : public AlipayApi {
 public:
  void pay(const QString& orderString, const QString& fromScheme, Completion completion) override;
  void processPaymentResult(const QUrl& url, Completion completion) override;

  // Test controls.
  const std::vector<StandinCall>& calls() const { return m_calls; }
  bool hasPendingPayment() const { return m_pending.has_value(); }
  // Answers the pending payment; false when none is pending. The status goes into the
  // result map as text ("9000") or as a number (9000).
  bool respond(int resultStatus, bool asText = true);

  void setPrompt(std::shared_ptr<StandinPrompt> prompt) { m_prompt = std::move(prompt); }
  bool isInteractive() const { return m_prompt != nullptr; }

 private:
  struct Pending {
    QString fromScheme;
    bool viaApp = false;
    Completion completion;
  };
  std::optional<Pending> m_pending;
  std::vector<StandinCall> m_calls;
  std::shared_ptr<StandinPrompt> m_prompt;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace zq
