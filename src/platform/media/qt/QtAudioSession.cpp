/*
 * Watches Qt's list of audio outputs and posts a route change when the output that was the default
 * disappears. The constructor remembers the default's id and description; at a change of the list
 * that memory is compared with the current ids and then renewed. Category and active flag are just
 * stored and reported back.
 */
#include "platform/media/qt/QtAudioSession.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include "platform/media/SystemAudio.h"

namespace zq {

QtAudioSession::QtAudioSession() : m_devices(new QMediaDevices(this)) {
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  m_defaultOutputId = output.id();
  m_defaultOutputDescription = output.description();
  connect(m_devices, &QMediaDevices::audioOutputsChanged, this, [this] { onOutputsChanged(); });
}

QString QtAudioSession::portTypeForDescription(const QString& description) {
  // Bluetooth is tested first: "Bluetooth Headset" gives the A2DP port, "USB Headset" the
  // headphones, and a description that matches nothing, an empty one included, the built-in
  // speaker.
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
  // An empty id means that no default was known, so none can be lost.
  if (defaultId.isEmpty() || outputIds.contains(defaultId)) return std::nullopt;
  return portTypeForDescription(description);
}

void QtAudioSession::onOutputsChanged() {
  QList<QByteArray> ids;
  for (const auto& device : QMediaDevices::audioOutputs()) ids << device.id();
  // Must run before the fields are renewed below: a device that is gone can no longer be asked for
  // its description, so the remembered one names the port.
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

bool QtAudioSession::hasOutput() const { return !QMediaDevices::audioOutputs().isEmpty(); }

}  // namespace zq
