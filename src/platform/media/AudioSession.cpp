#include "platform/media/AudioSession.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QThread>
#include <mutex>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/media/SystemAudio.h"

namespace zq {

AudioSession& AudioSession::shared() {
  const auto session = ServiceRegistry::getOrInstall<AudioSession>([] { return std::make_shared<QtAudioSession>(); });
  return *session;  // the registry keeps it
}

void AudioSession::install(std::shared_ptr<AudioSession> session) {
  ServiceRegistry::install<AudioSession>(std::move(session));
}

void AudioSession::postInterruption(bool began, bool shouldResume) {
  QVariantMap info{{"type", began ? 1 : 0}};
  if (!began) info["option"] = shouldResume ? 1 : 0;
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kAudioSessionInterruptionNotification), this, info);
}

void AudioSession::postRouteChange(int reason, const QStringList& previousPortTypes) {
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kAudioSessionRouteChangeNotification), this,
                                           QVariantMap{{"reason", reason}, {"previousPortTypes", previousPortTypes}});
}

QtAudioSession::QtAudioSession() : m_devices(new QMediaDevices(this)) {
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  m_defaultOutputId = output.id();
  m_defaultOutputDescription = output.description();
  connect(m_devices, &QMediaDevices::audioOutputsChanged, this, [this] { onOutputsChanged(); });
}

QString QtAudioSession::portTypeForDescription(const QString& description) {
  const QString d = description.toLower();
  if (d.contains(QLatin1String("bluetooth")) || d.contains(QLatin1String("a2dp"))) {
    return QString::fromLatin1(kAudioSessionPortBluetoothA2DP);
  }
  if (d.contains(QLatin1String("headphone")) || d.contains(QLatin1String("headset"))) {
    return QString::fromLatin1(kAudioSessionPortHeadphones);
  }
  return QString::fromLatin1(kAudioSessionPortBuiltInSpeaker);
}

std::optional<QString> QtAudioSession::lostDefaultOutputPort(const QByteArray& defaultId, const QString& description,
                                                            const QList<QByteArray>& outputIds) {
  if (defaultId.isEmpty() || outputIds.contains(defaultId)) return std::nullopt;
  return portTypeForDescription(description);
}

void QtAudioSession::onOutputsChanged() {
  QList<QByteArray> ids;
  for (const auto& device : QMediaDevices::audioOutputs()) ids << device.id();
  if (const auto port = lostDefaultOutputPort(m_defaultOutputId, m_defaultOutputDescription, ids)) {
    postRouteChange(kAudioSessionRouteChangeReasonOldDeviceUnavailable, {*port});
  }
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  m_defaultOutputId = output.id();
  m_defaultOutputDescription = output.description();
}

bool QtAudioSession::setCategory(Category category, QString*) {
  m_category = category;
  return true;
}

bool QtAudioSession::setActive(bool active, QString*) {
  m_active = active;
  return true;
}

float QtAudioSession::outputVolume() const { return SystemVolume::shared().volume(); }

FakeAudioSession::FakeAudioSession() = default;
FakeAudioSession::~FakeAudioSession() = default;

SerialQueue& FakeAudioSession::worker() {
  if (!m_worker) m_worker = std::make_unique<SerialQueue>(QStringLiteral("audio-session-notices"));
  return *m_worker;
}

bool FakeAudioSession::setCategory(Category category, QString* error) {
  m_calls << QStringLiteral("category:%1").arg(int(category));
  if (m_categoryFailure) {
    if (error) *error = *m_categoryFailure;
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
