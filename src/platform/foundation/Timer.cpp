/*
 * Runs timers on the current Clock and holds back Default-mode work while tracking is on. A Timer
 * keeps at most one clock entry; when that comes due, onDue() either fires the callback or parks
 * itself through RunLoop::whenDefaultMode(), whose queue the last endTracking() hands to
 * dispatchMain(). The tracking count and the queue are plain globals without a lock, so all of
 * this belongs on the main thread.
 */
#include "platform/foundation/Timer.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"

#include <vector>

namespace zq {

namespace {
// Nesting depth rather than a flag: two overlapping begins need two ends before the queue is
// released.
int g_tracking = 0;
std::vector<std::function<void()>> g_deferred;
constexpr qint64 kPauseThresholdMs = 365LL * 24 * 3600 * 1000;
}  // namespace

void RunLoop::beginTracking() { ++g_tracking; }

void RunLoop::endTracking() {
  if (g_tracking == 0) {
    reportMisuse("RunLoop", QStringLiteral("endTracking without beginTracking"));
    return;
  }
  if (--g_tracking > 0) return;
  auto deferred = std::move(g_deferred);
  g_deferred.clear();
  for (auto& fn : deferred) dispatchMain(std::move(fn));
}

bool RunLoop::isTracking() { return g_tracking > 0; }

void RunLoop::whenDefaultMode(std::function<void()> fn) {
  if (g_tracking > 0) g_deferred.push_back(std::move(fn));
  else fn();
}

void RunLoop::performAfterDelay(qint64 ms, std::function<void()> fn) {
  dispatchAfter(ms, [fn = std::move(fn)]() mutable { RunLoop::whenDefaultMode(std::move(fn)); });
}

Timer::Timer(qint64 intervalMs, bool repeats, Callback callback, TimerMode mode)
    : m_intervalMs(std::max<qint64>(0, intervalMs)),
      m_repeats(repeats),
      m_callback(std::move(callback)),
      m_mode(mode) {}

Timer::~Timer() { disarm(); }

std::shared_ptr<Timer> Timer::scheduled(qint64 intervalMs, bool repeats, Callback callback, TimerMode mode) {
  std::shared_ptr<Timer> timer(new Timer(intervalMs, repeats, std::move(callback), mode));
  timer->m_self = timer;
  timer->arm(timer->m_intervalMs);
  return timer;
}

void Timer::arm(qint64 delayMs) {
  disarm();
  auto clock = Clock::current();
  m_clock = clock;
  m_fireDate = clock->now().addMSecs(delayMs);
  // The clock holds only a weak reference, so a pending entry does not keep the timer alive;
  // m_self does that.
  std::weak_ptr<Timer> weak = weak_from_this();
  m_scheduledId = clock->schedule(delayMs, [weak] {
    if (auto self = weak.lock()) {
      self->m_scheduledId = 0;
      self->onDue();
    }
  });
}

void Timer::disarm() {
  if (auto clock = m_clock.lock(); clock && m_scheduledId) clock->cancel(m_scheduledId);
  m_scheduledId = 0;
}

void Timer::onDue() {
  if (!m_valid) return;
  if (m_mode == TimerMode::Default && RunLoop::isTracking()) {
    // setFireDate() can arm the timer again while it is parked, and a second due time must not
    // queue a second fire.
    if (m_waitingForDefaultMode) return;
    m_waitingForDefaultMode = true;
    std::weak_ptr<Timer> weak = weak_from_this();
    RunLoop::whenDefaultMode([weak] {
      if (auto self = weak.lock()) {
        self->m_waitingForDefaultMode = false;
        if (self->m_valid) self->onDue();
      }
    });
    return;
  }
  // No catch-up: a repeating timer fires once, then counts its interval from now.
  auto keep = shared_from_this();
  // Arming before firing lets the callback have the last word: a setFireDate() or invalidate()
  // made inside it acts on the new entry and is not overwritten afterwards.
  if (m_repeats) arm(m_intervalMs);
  fire();
}

void Timer::fire() {
  if (!m_valid) return;
  auto keep = shared_from_this();
  if (m_callback) m_callback(*this);
  if (!m_repeats) invalidate();
}

void Timer::setFireDate(const QDateTime& date) {
  if (!m_valid) return;
  const qint64 delay = Clock::current()->now().msecsTo(date);
  if (delay > kPauseThresholdMs) {
    disarm();
    m_fireDate = date;
    return;
  }
  arm(std::max<qint64>(0, delay));
}

void Timer::invalidate() {
  if (!m_valid) return;
  m_valid = false;
  disarm();
  // Release the callback (and what it captures) and the loop's reference last, since
  // the callback may hold the only other reference to this timer.
  auto callback = std::move(m_callback);
  m_callback = nullptr;
  auto self = std::move(m_self);
}

}  // namespace zq
