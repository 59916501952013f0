#pragma once
// The analytics service with its online parameters and user feedback. There is no real
// adapter on the desktop: FakeAnalytics answers as the service would.
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace zq {

inline constexpr const char* kOnlineConfigDidFinishedNotification = "OnlineConfigDidFinishedNotification";
// Posted after every check for feedback replies; user info {"newReplies": [...]} when the
// check succeeded, none when it failed.
inline constexpr const char* kFeedbackCheckFinishedNotification = "FeedbackCheckFinishedNotification";

// Receives the feedback facility's completions on the main thread.
class FeedbackDelegate {
 public:
  virtual ~FeedbackDelegate() = default;
  // `error` is none on success.
  virtual void fetchCompleted(const std::optional<QString>& error) = 0;
  virtual void postCompleted(const std::optional<QString>& error) = 0;
};

class Analytics {
 public:
  virtual ~Analytics() = default;

  virtual void start(const QString& appKey, int reportPolicy = 6, const QString& channel = QStringLiteral("91")) = 0;
  virtual void setAppVersion(const QString& version) = 0;
  virtual void event(const QString& id) = 0;
  virtual void event(const QString& id, const QVariantMap& attributes) = 0;
  virtual void beginEvent(const QString& id) = 0;
  virtual void endEvent(const QString& id) = 0;

  // Refreshes the online parameters; posts "OnlineConfigDidFinishedNotification" on the
  // main thread when done.
  virtual void updateOnlineConfig() = 0;
  // The parameter's text, or none. A value that should be JSON but is not is still
  // returned as its text.
  virtual std::optional<QString> configParam(const QString& key) const = 0;

  // Feedback. Records are {"type", "content", "datetime"}, oldest first; type
  // "dev_reply" marks staff replies.
  virtual void setupFeedback(const QString& appKey, FeedbackDelegate* delegate) = 0;
  virtual void clearFeedbackDelegate() = 0;
  virtual QVariantList conversation() const = 0;
  virtual void fetch() = 0;
  // `record` holds "content" and optionally "contact" ({"plain": text}).
  virtual void post(const QVariantMap& record) = 0;
  // Asks for replies not seen yet; posts kFeedbackCheckFinishedNotification.
  virtual void checkNewReplies(const QString& appKey) = 0;

  // The registered analytics service (a FakeAnalytics unless another was installed).
  static Analytics& shared();
};

}  // namespace zq
