#include "PlayAudio/PlayerManager/AudioHistorySave.h"

#include "PlayAudio/PlayerManager/AudioPlayCurrent.h"
#include "data/ZQDBManager.h"
#include "models/ZQPlayItem.h"
#include "platform/foundation/Clock.h"

namespace zq {

namespace {
// Seconds on the monotonic clock: it never jumps when the wall clock is set.
double monotonicSeconds() { return static_cast<double>(Clock::current()->mediaTimeMs()) / 1000.0; }
}  // namespace

AudioHistorySave::AudioHistorySave(const AudioPlayCurrent* manager) : m_manager(manager) {
  m_terminateObserver = NotificationCenter::defaultCenter().addObserver(
      QString::fromLatin1(kNotifyApplicationWillTerminate), nullptr,
      [this](const Notification&) { endCalculatePlaySeconds(); });
}

AudioHistorySave::~AudioHistorySave() { NotificationCenter::defaultCenter().removeObserver(m_terminateObserver); }

void AudioHistorySave::saveHistory() {
  const auto item = m_manager ? m_manager->currentPlayItem() : nullptr;
  if (!item) return;
  item->currentTime = m_manager->currentPlayTime();
  // Before its stream opens (a track parked or just made current) the track keeps the
  // length its record gave it.
  if (const double duration = m_manager->currentDuration(); duration > 0) item->duration = duration;
  item->enterType = m_manager->currentListType();
  // A failed write is retried by the next save.
  ZQDBManager::shareDBManager().saveLastPlayAudio(*item);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQPlayManagerNotificationPlayHistoryChanged));
}

void AudioHistorySave::beginCalculatePlaySeconds() {
  if (!m_manager || !m_manager->currentPlayItem()) return;
  m_beginTime = monotonicSeconds();
  m_counting = true;
}

void AudioHistorySave::endCalculatePlaySeconds() {
  const auto item = m_manager ? m_manager->currentPlayItem() : nullptr;
  if (!item || !m_counting) return;
  m_endTime = monotonicSeconds();
  const double run = m_endTime - m_beginTime;
  // A negative run cannot be listened time; one of more than five hours is taken for a
  // count left running by mistake.
  if (run < 0 || run > kMaxCountedRunSeconds) {
    resetCount();
    return;
  }
  item->playSeconds += run;
  ZQDBManager::shareDBManager().saveLastPlayAudio(*item);
  item->playSeconds = 0;
  resetCount();
}

void AudioHistorySave::resetCount() {
  m_beginTime = 0;
  m_endTime = 0;
  m_counting = false;
}

}  // namespace zq
