/*
 * Keeps analytics calls in bounded in-memory lists, rebuilds the online parameters from a resource
 * file, and runs a feedback conversation from a JSON file under the library folder. The feedback
 * requests share one pattern: record the call, choose an outcome, then report it in a callback
 * guarded by m_alive. The file is the master copy of the conversation; the cached list that
 * conversation() returns is refreshed only by setupFeedback() and a successful fetch(). Staff
 * replies also wait in m_unreportedReplies until a successful check announces them.
 */
#include "platform/outside/FakeAnalytics.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/StandinPrompt.h"

Q_LOGGING_CATEGORY(lcAnalytics, "zq.analytics")

namespace zq {

namespace {
// The stand-in is what a running app reports to (services.analytics "standin"): it keeps
// the most recent records only, or a long session's every page view and tap would stay
// in memory. When the record passes kFakeAnalyticsKept, its oldest quarter goes.
constexpr size_t kFakeAnalyticsKept = 4096;
template <typename T>
void recordRecent(std::vector<T>& records, T&& record) {
  // At 4096 entries the oldest 1024 go in one step and the push leaves 3073, so the costly shift
  // of the vector's front happens once per 1024 records. Indexes and references into events() or
  // calls() do not survive it.
  if (records.size() >= kFakeAnalyticsKept) records.erase(records.begin(), records.begin() + kFakeAnalyticsKept / 4);
  records.push_back(std::move(record));
}

// The time of a message of the feedback conversation, as the service writes it: local time
// to the minute, the text the conversation shows as it stands.
QString conversationTime() {
  return Clock::current()->now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}
}  // namespace

Analytics& Analytics::shared() {
  const auto service = ServiceRegistry::getOrInstall<Analytics>([] { return std::make_shared<FakeAnalytics>(); });
  return *service;  // the registry keeps it alive
}

FakeAnalytics::FakeAnalytics() { loadParameters(); }

// Rebuilds the map from nothing in three layers: the resource file, then the overrides, then the
// removals. A missing or unparsable file counts as empty, and the overrides still apply.
void FakeAnalytics::loadParameters() {
  m_params.clear();
  const auto data = files::readAll(Paths::resource(QStringLiteral("online_parameters.json")));
  if (data) {
    const QJsonObject object = QJsonDocument::fromJson(*data).object();
    for (auto it = object.begin(); it != object.end(); ++it) {
      const QJsonValue v = it.value();
      // Values are kept as text: 5 becomes "5", true becomes "1", objects and arrays become
      // compact JSON. Seventeen digits preserve a double exactly, at the price of 0.1 reading
      // "0.10000000000000001". A null is skipped, so its key reads as absent.
      if (v.isString()) m_params[it.key()] = v.toString();
      else if (v.isDouble()) m_params[it.key()] = QString::number(v.toDouble(), 'g', 17);
      else if (v.isBool()) m_params[it.key()] = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
      else if (!v.isNull()) {
        m_params[it.key()] = QString::fromUtf8(v.isObject() ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)
                                                            : QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
      }
    }
  }
  for (auto it = m_overrides.cbegin(); it != m_overrides.cend(); ++it) m_params[it.key()] = it.value();
  for (const auto& key : m_removed) m_params.remove(key);
}

void FakeAnalytics::start(const QString& appKey, int reportPolicy, const QString& channel) {
  // The key is a secret of the service: only its length is ever shown.
  qCDebug(lcAnalytics) << "start, key length" << appKey.size() << "policy" << reportPolicy << "channel" << channel;
  recordRecent(m_calls, Call{QStringLiteral("start"), {appKey, reportPolicy, channel}});
}

void FakeAnalytics::setAppVersion(const QString& version) {
  recordRecent(m_calls, Call{QStringLiteral("setAppVersion"), {version}});
}

void FakeAnalytics::event(const QString& id) { event(id, {}); }

void FakeAnalytics::event(const QString& id, const QVariantMap& attributes) {
  qCDebug(lcAnalytics) << "event" << id << attributes;
  recordRecent(m_events, EventRecord{EventRecord::Plain, id, attributes, Clock::current()->mediaTimeMs()});
}

void FakeAnalytics::beginEvent(const QString& id) {
  qCDebug(lcAnalytics) << "begin" << id;
  recordRecent(m_events, EventRecord{EventRecord::Begin, id, {}, Clock::current()->mediaTimeMs()});
}

void FakeAnalytics::endEvent(const QString& id) {
  qCDebug(lcAnalytics) << "end" << id;
  recordRecent(m_events, EventRecord{EventRecord::End, id, {}, Clock::current()->mediaTimeMs()});
}

void FakeAnalytics::updateOnlineConfig() {
  recordRecent(m_calls, Call{QStringLiteral("updateOnlineConfig"), {}});
  m_refreshPending = true;
  std::weak_ptr<bool> alive = m_alive;
  dispatchMain([this, alive] {
    if (!alive.lock()) return;
    // The values are reloaded and the flag cleared before the notice goes out, so an observer that
    // calls configParam() from it sees the new set.
    loadParameters();
    m_refreshPending = false;
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kOnlineConfigDidFinishedNotification));
  });
}

std::optional<QString> FakeAnalytics::configParam(const QString& key) const {
  const auto it = m_params.constFind(key);
  // A missing key gives nullopt, which a caller can tell apart from a parameter set to empty text.
  if (it == m_params.cend()) return std::nullopt;
  return it->toString();
}

// Keeps a key in m_overrides or in m_removed, not in both; otherwise an old removal would beat a
// newer value, because loadParameters() applies removals last.
void FakeAnalytics::setOnlineParam(const QString& key, const std::optional<QString>& value) {
  if (value) {
    m_overrides[key] = *value;
    m_removed.removeAll(key);
  } else {
    m_overrides.remove(key);
    if (!m_removed.contains(key)) m_removed << key;
  }
}

QString FakeAnalytics::conversationPath() const { return Paths::library() + QStringLiteral("/feedback/conversation.json"); }

void FakeAnalytics::saveConversation(const QVariantList& list) const {
  files::makeDir(Paths::library() + QStringLiteral("/feedback"));
  files::atomicWrite(conversationPath(), QJsonDocument(QJsonArray::fromVariantList(list)).toJson());
}

QVariantList FakeAnalytics::conversation() const { return m_cachedConversation; }

void FakeAnalytics::setupFeedback(const QString& appKey, FeedbackDelegate* delegate) {
  recordRecent(m_calls, Call{QStringLiteral("setupFeedback"), {appKey.size()}});
  // The delegate is a plain pointer that is not owned. Its holder has to call
  // clearFeedbackDelegate() before going away, because fetch() and post() answer on a later turn.
  m_delegate = delegate;
  const auto data = files::readAll(conversationPath());
  // A damaged file reads as an empty conversation; the next post rewrites it.
  m_cachedConversation = data ? QJsonDocument::fromJson(*data).array().toVariantList() : QVariantList();
}

void FakeAnalytics::clearFeedbackDelegate() { m_delegate = nullptr; }

void FakeAnalytics::decide(std::deque<QString>& scripted, const QString& questionId,
                           std::function<void(const std::optional<QString>&)> settle) {
  std::weak_ptr<bool> alive = m_alive;
  // A scripted failure wins even when a prompt is set. It leaves the queue at the call and not in
  // the callback, so two operations started in one turn use up two entries in call order.
  if (!scripted.empty() || !m_prompt) {
    std::optional<QString> error;
    if (!scripted.empty()) {
      error = scripted.front();
      scripted.pop_front();
    }
    dispatchMain([alive, error, settle = std::move(settle)] {
      if (alive.lock()) settle(error);
    });
    return;
  }
  m_prompt->ask(StandinPrompt::question(questionId, {QStringLiteral("success"), QStringLiteral("failure")}),
                [alive, settle = std::move(settle)](int choice) {
                  if (!alive.lock()) return;
                  if (choice == 0) settle(std::nullopt);
                  else settle(StandinPrompt::text(QStringLiteral("analytics.failure")));
                });
}

void FakeAnalytics::fetch() {
  recordRecent(m_calls, Call{QStringLiteral("fetch"), {}});
  // The callback holds a bare this; decide() checks m_alive before it runs.
  decide(m_fetchFailures, QStringLiteral("analytics.fetch"), [this](const std::optional<QString>& error) {
    // A failed fetch leaves the cached conversation as it was.
    if (!error) {
      const auto data = files::readAll(conversationPath());
      m_cachedConversation = data ? QJsonDocument::fromJson(*data).array().toVariantList() : QVariantList();
    }
    // Tested at delivery, since the delegate may have been cleared after the request was made.
    if (m_delegate) m_delegate->fetchCompleted(error);
  });
}

void FakeAnalytics::post(const QVariantMap& record) {
  recordRecent(m_calls, Call{QStringLiteral("post"), {record}});
  decide(m_postFailures, QStringLiteral("analytics.post"), [this, record](const std::optional<QString>& error) {
    if (!error) {
      // Appends to what the file holds and not to the cache, so a staff reply stored since the
      // last fetch is not overwritten. The new entry appears in conversation() only after the next
      // fetch or setup.
      const auto data = files::readAll(conversationPath());
      QVariantList list = data ? QJsonDocument::fromJson(*data).array().toVariantList() : QVariantList();
      QVariantMap stored{{"type", QStringLiteral("user_reply")},
                         {"content", record.value("content")},
                         {"datetime", conversationTime()}};
      // The contact is stored only when the record carries one, so its absence stays visible in
      // the file.
      if (record.contains("contact")) stored["contact"] = record.value("contact");
      list.append(stored);
      saveConversation(list);
    }
    if (m_delegate) m_delegate->postCompleted(error);
  });
}

void FakeAnalytics::injectStaffReply(const QString& content) {
  const auto data = files::readAll(conversationPath());
  QVariantList list = data ? QJsonDocument::fromJson(*data).array().toVariantList() : QVariantList();
  const QVariantMap reply{{"type", QStringLiteral("dev_reply")},
                          {"content", content},
                          {"datetime", conversationTime()}};
  list.append(reply);
  // Saved at once, so a fetch can show the reply before any check has reported it; the list below
  // is what the next successful check announces.
  saveConversation(list);
  m_unreportedReplies.append(reply);
}

void FakeAnalytics::checkNewReplies(const QString& appKey) {
  recordRecent(m_calls, Call{QStringLiteral("checkNewReplies"), {appKey.size()}});
  std::weak_ptr<bool> alive = m_alive;
  if (m_checkFailures > 0 || !m_prompt) {
    // Decided and counted down at the call, so two failNextCheck() calls fail the next two checks,
    // even with a prompt set.
    const bool failed = m_checkFailures > 0;
    if (failed) m_checkFailures--;
    dispatchMain([this, alive, failed] {
      if (alive.lock()) finishCheck(failed, false);
    });
    return;
  }
  // The order must match the choices in the question below, because the answer comes back as an
  // index.
  enum { None, Reply, Failure };
  m_prompt->ask(StandinPrompt::question(QStringLiteral("analytics.checkReplies"),
                                        {QStringLiteral("none"), QStringLiteral("reply"), QStringLiteral("failure")}),
                [this, alive](int choice) {
                  if (alive.lock()) finishCheck(choice == Failure, choice == Reply);
                });
}

void FakeAnalytics::finishCheck(bool failed, bool staffReply) {
  // A failed check posts the same notice but without newReplies, and the waiting replies stay for
  // a later check.
  if (failed) {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kFeedbackCheckFinishedNotification));
    return;
  }
  // Injected before the list is copied, so this same check announces the reply.
  if (staffReply) injectStaffReply(StandinPrompt::text(QStringLiteral("analytics.staffReply")));
  // Copied and cleared before posting, so a reply is announced by one check only, and one injected
  // by an observer of the notice waits for the next.
  const QVariantList replies = m_unreportedReplies;
  m_unreportedReplies.clear();
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kFeedbackCheckFinishedNotification), nullptr,
                                           QVariantMap{{"newReplies", replies}});
}

}  // namespace zq
