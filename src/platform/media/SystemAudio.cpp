#include "platform/media/SystemAudio.h"

#include <QAudioOutput>
#include <QFile>
#include <QSoundEffect>
#include <QTimer>
#include <algorithm>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/media/Mp3Info.h"

namespace zq {

SystemVolume& SystemVolume::shared() {
  static SystemVolume* volume = new SystemVolume;  // lives for the process
  return *volume;
}

float SystemVolume::volume() const {
  std::lock_guard lock(m_mutex);
  return m_volume;
}

void SystemVolume::set(float volume) {
  const float v = std::clamp(volume, 0.0f, 1.0f);
  QList<QPointer<QAudioOutput>> outputs;
  {
    std::lock_guard lock(m_mutex);
    m_volume = v;
    m_outputs.removeAll(QPointer<QAudioOutput>());
    outputs = m_outputs;
  }
  for (const auto& output : outputs) {
    if (output) output->setVolume(v);
  }
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kSystemVolumeDidChangeNotification), nullptr,
                                           QVariantMap{{"volume", double(v)}});
}

void SystemVolume::attachOutput(QAudioOutput* output) {
  if (!output) return;
  std::lock_guard lock(m_mutex);
  m_outputs.removeAll(QPointer<QAudioOutput>());
  m_outputs.append(output);
  output->setVolume(m_volume);
}

SystemSound& SystemSound::shared() {
  const auto sound = ServiceRegistry::getOrInstall<SystemSound>([] { return std::make_shared<QtSystemSound>(); });
  return *sound;  // the registry keeps it
}

void SystemSound::install(std::shared_ptr<SystemSound> sound) { ServiceRegistry::install<SystemSound>(std::move(sound)); }

void QtSystemSound::play(const QString& path, Completion completion) {
  if (!QFile::exists(path)) {
    if (completion) dispatchMain(completion);
    return;
  }
  auto* effect = new QSoundEffect;
  effect->setSource(QUrl::fromLocalFile(path));
  auto finish = [effect, completion] {
    if (completion) completion();
    effect->deleteLater();
  };
  QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect, finish] {
    if (!effect->isPlaying() && effect->status() == QSoundEffect::Ready) finish();
  });
  QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, finish] {
    if (effect->status() == QSoundEffect::Error) finish();
    else if (effect->status() == QSoundEffect::Ready && !effect->isPlaying()) effect->play();
  });
}

double wavDurationSeconds(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const auto wav = readWavFormat(file.read(4096));
  return wav && wav->byteRate ? double(wav->dataSize) / wav->byteRate : 0;
}

void FakeSystemSound::play(const QString& path, Completion completion) {
  m_played << path;
  dispatchAfter(qint64(wavDurationSeconds(path) * 1000), [completion] {
    if (completion) completion();
  });
}

CallCenter& CallCenter::shared() {
  static CallCenter* center = new CallCenter;  // lives for the process
  return *center;
}

void CallCenter::setCallEventHandler(Handler handler) {
  std::lock_guard lock(m_mutex);
  m_handler = std::move(handler);
}

void CallCenter::inject(CallState state) {
  Handler handler;
  {
    std::lock_guard lock(m_mutex);
    handler = m_handler;
  }
  if (handler) dispatchBackground(QueuePriority::Default, [handler, state] { handler(state); });
}

}  // namespace zq
