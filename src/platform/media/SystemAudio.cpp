/*
 * Keeps the app's output volume, plays or simulates short sounds and forwards injected call
 * events. Volume and call state sit behind mutexes, and callbacks are copied out under the lock
 * but run after it is released, so they can call back into the same object without deadlock.
 */
#include "platform/media/SystemAudio.h"

#include <QFile>
#include <algorithm>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/media/MediaBackend.h"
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
  QList<Output> outputs;
  {
    std::lock_guard lock(m_mutex);
    m_volume = v;
    // Outputs whose owner is gone are pruned here and in attach(), which keeps the list from
    // growing.
    m_outputs.removeIf([](const Output& o) { return o.owner.isNull(); });
    outputs = m_outputs;
  }
  for (const auto& output : outputs) {
    // Checked again because an earlier callback in this loop may have destroyed this owner.
    if (output.owner) output.apply(v);
  }
  // Posted on every call, even when the clamped value equals the previous one.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kSystemVolumeDidChangeNotification), nullptr,
                                           QVariantMap{{"volume", double(v)}});
}

void SystemVolume::attach(QObject* owner, Apply apply) {
  if (!owner || !apply) return;
  float v;
  {
    std::lock_guard lock(m_mutex);
    m_outputs.removeIf([](const Output& o) { return o.owner.isNull(); });
    m_outputs.append(Output{owner, apply});
    v = m_volume;
  }
  // The new output gets the current level at once instead of waiting for the next change.
  apply(v);
}

SystemSound& SystemSound::shared() {
  const auto sound = ServiceRegistry::getOrInstall<SystemSound>([]() -> std::shared_ptr<SystemSound> {
    if (const auto real = MediaBackend::real().systemSound) return real();
    return std::make_shared<SilentSystemSound>();
  });
  return *sound;  // the registry keeps it
}

void SystemSound::install(std::shared_ptr<SystemSound> sound) { ServiceRegistry::install<SystemSound>(std::move(sound)); }

double wavDurationSeconds(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  // The first 4096 bytes are enough as long as the header lies within them, because the length
  // comes from the header's sizes and not from the samples. A data size of 8000 at 16000 bytes per
  // second gives 0.5 s; a zero byte rate gives 0.
  const auto wav = readWavFormat(file.read(4096));
  return wav && wav->byteRate ? double(wav->dataSize) / wav->byteRate : 0;
}

void FakeSystemSound::play(const QString& path, Completion completion) {
  m_played << path;
  // An unreadable file has duration 0, so its completion is dispatched with no delay rather than
  // being dropped.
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
  // The event goes to the handler set at the time of the call; replacing it afterwards does not
  // redirect an event already queued.
  if (handler) dispatchBackground(QueuePriority::Default, [handler, state] { handler(state); });
}

}  // namespace zq
