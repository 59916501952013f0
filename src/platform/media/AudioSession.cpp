/*
 * Gives the app one audio session through the service registry and turns interruptions and route
 * changes into notification-center posts. The fake session keeps its state in plain fields,
 * records the calls made to it, and can refuse a call or raise a notice on request, either on the
 * caller's thread or through a serial queue.
 */
#include "platform/media/AudioSession.h"

#include <QThread>
#include <mutex>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/media/MediaBackend.h"

namespace zq {

AudioSession& AudioSession::shared() {
  const auto session = ServiceRegistry::getOrInstall<AudioSession>([]() -> std::shared_ptr<AudioSession> {
    if (const auto real = MediaBackend::real().audioSession) return real();
    // The empty list makes hasOutput() false, while setting a category or activating still
    // succeeds.
    return std::make_shared<FakeAudioSession>(QStringList());  // no audio output: categories only
  });
  return *session;  // the registry keeps it
}

void AudioSession::install(std::shared_ptr<AudioSession> session) {
  ServiceRegistry::install<AudioSession>(std::move(session));
}

void AudioSession::postInterruption(bool began, bool shouldResume) {
  QVariantMap info{{"type", began ? 1 : 0}};
  // The option is sent only when an interruption ends: an end that should resume carries type 0
  // and option 1, a beginning just type 1.
  if (!began) info["option"] = shouldResume ? 1 : 0;
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kAudioSessionInterruptionNotification), this, info);
}

void AudioSession::postRouteChange(int reason, const QStringList& previousPortTypes) {
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kAudioSessionRouteChangeNotification), this,
                                           QVariantMap{{"reason", reason}, {"previousPortTypes", previousPortTypes}});
}

FakeAudioSession::FakeAudioSession(QStringList outputs) : m_outputs(std::move(outputs)) {}
// Defined here because the header only forward-declares SerialQueue, and destroying the unique_ptr
// needs the complete type.
FakeAudioSession::~FakeAudioSession() = default;

SerialQueue& FakeAudioSession::worker() {
  // Created on first use, so a session that never posts from a worker creates no queue.
  if (!m_worker) m_worker = std::make_unique<SerialQueue>(QStringLiteral("audio-session-notices"));
  return *m_worker;
}

bool FakeAudioSession::setCategory(Category category, QString* error) {
  // Logged before the failure test, so refused attempts appear in calls() too.
  m_calls << QStringLiteral("category:%1").arg(int(category));
  if (m_categoryFailure) {
    if (error) *error = *m_categoryFailure;
    // A prepared failure is used up by one call. The category keeps its former value, and the next
    // call succeeds.
    m_categoryFailure.reset();
    return false;
  }
  m_category = category;
  return true;
}

bool FakeAudioSession::setActive(bool active, QString* error) {
  m_calls << QStringLiteral("active:%1").arg(active ? 1 : 0);
  if (m_activationFailure) {
    if (error) *error = *m_activationFailure;
    m_activationFailure.reset();
    return false;
  }
  // Reached only when no failure was prepared, so a refused call leaves the activation state as it
  // was.
  m_active = active;
  return true;
}

void FakeAudioSession::interrupt(bool began, bool shouldResume, bool fromWorker) {
  if (!fromWorker) return postInterruption(began, shouldResume);
  worker().async([this, began, shouldResume] { postInterruption(began, shouldResume); });
}

void FakeAudioSession::changeRoute(int reason, const QStringList& previousPortTypes, bool fromWorker) {
  if (!fromWorker) return postRouteChange(reason, previousPortTypes);
  worker().async([this, reason, previousPortTypes] { postRouteChange(reason, previousPortTypes); });
}

}  // namespace zq
