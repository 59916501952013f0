#pragma once
// The analytics stand-in: events recorded in order, online parameters from
// resources/online_parameters.json with test overrides, and a feedback conversation kept
// in a JSON file under the root. The outcomes of fetch, post and the reply check are
// scripted by tests; in the interactive mode (a prompt set) the developer picks the ones
// not scripted.
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <memory>

#include "platform/outside/Analytics.h"

namespace zq {

class StandinPrompt;

class FakeAnalytics final : public Analytics {
 public:
  struct EventRecord {
    enum Kind { Plain, Begin, End } kind = Plain;
    QString id;
    QVariantMap attributes;
    qint64 atMs = 0;  // media time on the process clock
  };
  struct Call {
    QString name;  // "start", "setAppVersion", "updateOnlineConfig", "fetch", "post", "checkNewReplies"
    QVariantList arguments;
  };

  FakeAnalytics();

  void start(const QString& appKey, int reportPolicy, const QString& channel) override;
  void setAppVersion(const QString& version) override;
  void event(const QString& id) override;
  void event(const QString& id, const QVariantMap& attributes) override;
  void beginEvent(const QString& id) override;
  void endEvent(const QString& id) override;
  void updateOnlineConfig() override;
  std::optional<QString> configParam(const QString& key) const override;
  void setupFeedback(const QString& appKey, FeedbackDelegate* delegate) override;
  void clearFeedbackDelegate() override;
  QVariantList conversation() const override;
  void fetch() override;
  void post(const QVariantMap& record) override;
  void checkNewReplies(const QString& appKey) override;

  // Test controls. The records hold the most recent few thousand events and calls.
  const std::vector<EventRecord>& events() const { return m_events; }
  const std::vector<Call>& calls() const { return m_calls; }
  // Overrides a parameter (none removes it), applied from the next refresh on.
  void setOnlineParam(const QString& key, const std::optional<QString>& value);
  // A staff reply stored in the conversation and reported by the next check.
  void injectStaffReply(const QString& content);
  // The next fetch or post fails with `message`.
  void failNextFetch(const QString& message) { m_fetchFailures.push_back(message); }
  void failNextPost(const QString& message) { m_postFailures.push_back(message); }
  void failNextCheck() { m_checkFailures++; }
  // A refresh that has been asked for but has not posted its notice yet.
  bool refreshPending() const { return m_refreshPending; }

  // The interactive mode: outcomes not scripted are asked of `prompt`; null goes back to
  // the scripted mode, where they succeed.
  void setPrompt(std::shared_ptr<StandinPrompt> prompt) { m_prompt = std::move(prompt); }
  bool isInteractive() const { return m_prompt != nullptr; }

 private:
  QString conversationPath() const;
  void saveConversation(const QVariantList& list) const;
  void loadParameters();
  // Settles a feedback operation: a scripted failure first, else the prompt's answer to
  // question `questionId`, else success. `settle` runs on main on a later turn, never
  // after this object is gone.
  void decide(std::deque<QString>& scripted, const QString& questionId,
              std::function<void(const std::optional<QString>&)> settle);
  void finishCheck(bool failed, bool staffReply);

  std::vector<EventRecord> m_events;
  std::vector<Call> m_calls;
  QVariantMap m_params;
  QVariantMap m_overrides;
  QStringList m_removed;
  bool m_refreshPending = false;
  FeedbackDelegate* m_delegate = nullptr;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  QVariantList m_unreportedReplies;
  std::deque<QString> m_fetchFailures;
  std::deque<QString> m_postFailures;
  int m_checkFailures = 0;
  QVariantList m_cachedConversation;
  std::shared_ptr<StandinPrompt> m_prompt;
};

}  // namespace zq
