#include "PlayAudio/PlayerManager/AudioPlaySleeper.h"

#include "platform/foundation/Timer.h"

namespace zq {

namespace {
constexpr qint64 kTickMs = 1000;
}  // namespace

AudioPlaySleeper::AudioPlaySleeper() = default;

AudioPlaySleeper::~AudioPlaySleeper() { stopTimer(); }

void AudioPlaySleeper::configureLeftTimeInterval(double seconds) {
  if (!(seconds > 0)) return;  // also refuses NaN
  clearAutoSleepConf();
  m_leftSleepTime = seconds;
  startTimer();
  m_autoSleepSection = false;
}

void AudioPlaySleeper::configureLeftSectionCount(qint64 count) {
  if (count == 0) return;
  clearAutoSleepConf();
  // Any negative count means off; keeping e.g. -5 would read as "on" and never reach 0.
  m_leftSleepSection = count > 0 ? count : -1;
  if (count > 0) m_autoSleepSection = true;
}

void AudioPlaySleeper::clearAutoSleepConf() {
  stopTimer();
  m_leftSleepTime = -1.0;
  m_leftSleepSection = -1;
}

bool AudioPlaySleeper::isSleepOn() const { return m_leftSleepSection != -1 || m_timer; }

qint64 AudioPlaySleeper::reduceOnceLeftSectionCount() {
  // Without a running track count there is nothing to reduce; going below -1 would
  // switch the timer on.
  if (m_leftSleepSection <= 0) return m_leftSleepSection;
  --m_leftSleepSection;
  const qint64 left = m_leftSleepSection;
  if (left == 0) clearAutoSleepConf();
  notifyUi();
  return left;
}

void AudioPlaySleeper::setDelegate(AudioPlaySleepDelegate* delegate) {
  m_delegate = delegate;
  m_delegateAlive = delegate ? delegate->sleepTargetLifetime() : std::weak_ptr<void>();
}

AudioPlaySleepDelegate* AudioPlaySleeper::delegate() const {
  return m_delegateAlive.expired() ? nullptr : m_delegate;
}

void AudioPlaySleeper::setUiDelegate(AudioPlaySleepUIDelegate* uiDelegate) {
  m_uiDelegate = uiDelegate;
  m_uiDelegateAlive = uiDelegate ? uiDelegate->sleepTargetLifetime() : std::weak_ptr<void>();
}

AudioPlaySleepUIDelegate* AudioPlaySleeper::uiDelegate() const {
  return m_uiDelegateAlive.expired() ? nullptr : m_uiDelegate;
}

void AudioPlaySleeper::startTimer() {
  stopTimer();
  // Common mode: the countdown keeps running while a scrolling list is dragged. The
  // timer is invalidated before this object goes, so the raw pointer stays valid.
  m_timer = Timer::scheduled(
      kTickMs, true, [this](Timer&) { tick(); }, TimerMode::Common);
}

void AudioPlaySleeper::stopTimer() {
  if (!m_timer) return;
  auto timer = std::move(m_timer);
  m_timer.reset();
  if (timer->isValid()) timer->invalidate();
}

void AudioPlaySleeper::tick() {
  m_leftSleepTime -= 1;
  // Reached or passed: a start value with a fraction never hits 0 exactly.
  if (m_leftSleepTime <= 0) {
    if (auto* target = delegate()) target->sleepEventDidHappened();
    clearAutoSleepConf();
  }
  notifyUi();
}

void AudioPlaySleeper::notifyUi() {
  if (auto* target = uiDelegate()) target->doSleepConfigUIChange();
}

}  // namespace zq
