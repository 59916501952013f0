#include "platform/foundation/Clock.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimerEvent>
#include <algorithm>
#include <limits>
#include <unordered_map>

namespace zq {

namespace {
std::mutex g_clockMutex;
std::shared_ptr<Clock> g_clock;
}  // namespace

double Clock::nowSeconds() const { return nowMs() / 1000.0; }

std::shared_ptr<Clock> Clock::current() {
  std::lock_guard lock(g_clockMutex);
  if (!g_clock) g_clock = std::make_shared<SystemClock>();
  return g_clock;
}

void Clock::install(std::shared_ptr<Clock> clock) {
  std::lock_guard lock(g_clockMutex);
  g_clock = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

// ---- SystemClock ------------------------------------------------------------------

// The main-thread timers run on one object, as event-loop timers of its own: a frame's
// timer every 16 ms made and deleted a timer object (and posted its deletion) each time.
namespace clock_timers {
struct TimerState;
class TimerHost final : public QObject {
 public:
  explicit TimerHost(std::shared_ptr<TimerState> state) : m_state(std::move(state)) {}

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  std::shared_ptr<TimerState> m_state;
};

struct TimerState {
  std::mutex mutex;
  quint64 nextId = 1;
  bool closed = false;  // the clock is gone: nothing more runs
  // The tasks waiting, under the mutex, by id; with the event-loop timer that runs each (0
  // while it is not armed yet).
  struct Pending {
    int timer = 0;
    Clock::Task task;
  };
  std::unordered_map<quint64, Pending> pending;
  // Main thread only: each armed event-loop timer's task id.
  std::unordered_map<int, quint64> byTimer;
  TimerHost* host = nullptr;  // made on the main thread with its first timer

  // Main thread: starts the timer of `id` unless it was cancelled in the meantime.
  void arm(const std::shared_ptr<TimerState>& self, quint64 id, qint64 delayMs) {
    std::lock_guard lock(mutex);
    if (closed) return;
    const auto it = pending.find(id);
    if (it == pending.end()) return;  // cancelled before it was armed
    if (!host) {
      host = new TimerHost(self);
      host->setObjectName(QStringLiteral("SystemClock timers"));
    }
    const int timer = host->startTimer(int(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max())),
                                       Qt::PreciseTimer);
    if (timer == 0) return;
    it->second.timer = timer;
    byTimer.emplace(timer, id);
  }
  // Main thread: stops the timer that would run `id` (an event-loop timer's number may be
  // taken again by a later one: only the one still running that task is stopped).
  void disarm(int timer, quint64 id) {
    const auto it = byTimer.find(timer);
    if (it == byTimer.end() || it->second != id) return;
    byTimer.erase(it);
    host->killTimer(timer);
  }
};

void TimerHost::timerEvent(QTimerEvent* event) {
  const int timer = event->timerId();
  killTimer(timer);  // each runs once
  TimerState& s = *m_state;
  const auto byTimer = s.byTimer.find(timer);
  if (byTimer == s.byTimer.end()) return;
  const quint64 id = byTimer->second;
  s.byTimer.erase(byTimer);
  Clock::Task task;
  {
    std::lock_guard lock(s.mutex);
    if (s.closed) return;
    const auto it = s.pending.find(id);
    if (it == s.pending.end()) return;  // cancelled from another thread before it was stopped
    task = std::move(it->second.task);
    s.pending.erase(it);
  }
  task();
}
}  // namespace clock_timers

using clock_timers::TimerHost;
using clock_timers::TimerState;

struct SystemClock::Impl {
  QElapsedTimer monotonic;
  std::shared_ptr<TimerState> timers = std::make_shared<TimerState>();
};

SystemClock::SystemClock() : d(std::make_unique<Impl>()) { d->monotonic.start(); }

SystemClock::~SystemClock() {
  TimerHost* host;
  std::unordered_map<quint64, TimerState::Pending> pending;  // let go of outside the lock
  {
    std::lock_guard lock(d->timers->mutex);
    d->timers->closed = true;
    pending.swap(d->timers->pending);
    host = d->timers->host;
  }
  // After the application object is gone (the process ending with timers pending) nothing
  // can be posted to the main thread: the host is left to the end of the process.
  if (!host || !QCoreApplication::instance()) return;
  if (isMainThread()) delete host;
  else host->deleteLater();
}

QDateTime SystemClock::now() const { return QDateTime::currentDateTimeUtc(); }

qint64 SystemClock::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

qint64 SystemClock::mediaTimeMs() const { return d->monotonic.elapsed(); }

quint64 SystemClock::schedule(qint64 delayMs, Task task) {
  TimerState& s = *d->timers;
  quint64 id;
  {
    std::lock_guard lock(s.mutex);
    id = s.nextId++;
    s.pending.emplace(id, TimerState::Pending{0, std::move(task)});
  }
  if (isMainThread()) {
    s.arm(d->timers, id, delayMs);
  } else {
    // The delay counts from now, not from when the main thread gets to arm it: a busy main
    // thread would otherwise put the task after others due later.
    const qint64 due = d->monotonic.elapsed() + std::max<qint64>(delayMs, 0);
    dispatchMain([weak = std::weak_ptr<TimerState>(d->timers), id, due, monotonic = d->monotonic] {
      if (const auto state = weak.lock()) state->arm(state, id, due - monotonic.elapsed());
    });
  }
  return id;
}

void SystemClock::cancel(quint64 id) {
  TimerState& s = *d->timers;
  int timer = 0;
  TimerHost* host = nullptr;
  Task task;  // let go of outside the lock
  {
    std::lock_guard lock(s.mutex);
    const auto it = s.pending.find(id);
    if (it == s.pending.end()) return;
    timer = it->second.timer;
    task = std::move(it->second.task);
    s.pending.erase(it);
    host = s.host;
  }
  // Not armed yet: arming finds it gone. Armed: its timer stops on the main thread (until
  // then, if it fires, it finds no task).
  if (timer == 0) return;
  if (isMainThread()) {
    s.disarm(timer, id);
    return;
  }
  QMetaObject::invokeMethod(
      host,
      [weak = std::weak_ptr<TimerState>(d->timers), timer, id] {
        if (const auto state = weak.lock()) state->disarm(timer, id);
      },
      Qt::QueuedConnection);
}

// ---- VirtualClock -----------------------------------------------------------------

VirtualClock::VirtualClock(QDateTime start) : m_start(start.toUTC()), m_startMs(m_start.toMSecsSinceEpoch()) {}

QDateTime VirtualClock::now() const {
  std::lock_guard lock(m_mutex);
  return m_start.addMSecs(m_elapsedMs + m_wallOffsetMs);
}

qint64 VirtualClock::nowMs() const {
  std::lock_guard lock(m_mutex);
  return m_startMs + m_elapsedMs + m_wallOffsetMs;
}

qint64 VirtualClock::mediaTimeMs() const {
  std::lock_guard lock(m_mutex);
  return m_elapsedMs;
}

quint64 VirtualClock::schedule(qint64 delayMs, Task task) {
  std::lock_guard lock(m_mutex);
  const quint64 id = m_nextId++;
  m_tasks.emplace(std::make_pair(m_elapsedMs + std::max<qint64>(0, delayMs), id), std::move(task));
  return id;
}

void VirtualClock::cancel(quint64 id) {
  std::lock_guard lock(m_mutex);
  for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it) {
    if (it->first.second == id) {
      m_tasks.erase(it);
      return;
    }
  }
}

void VirtualClock::advance(qint64 ms) {
  qint64 target;
  {
    std::lock_guard lock(m_mutex);
    target = m_elapsedMs + std::max<qint64>(0, ms);
  }
  // Main-queue work posted before the advance runs first, as it would on a real loop.
  QCoreApplication::sendPostedEvents(nullptr, 0);
  for (;;) {
    Task task;
    {
      std::lock_guard lock(m_mutex);
      auto it = m_tasks.begin();
      if (it == m_tasks.end() || it->first.first > target) break;
      m_elapsedMs = std::max(m_elapsedMs, it->first.first);
      task = std::move(it->second);
      m_tasks.erase(it);
    }
    task();
    QCoreApplication::sendPostedEvents(nullptr, 0);
  }
  std::lock_guard lock(m_mutex);
  m_elapsedMs = target;
}

void VirtualClock::setNow(const QDateTime& utc) {
  {
    std::lock_guard lock(m_mutex);
    m_wallOffsetMs = m_start.msecsTo(utc.toUTC()) - m_elapsedMs;
  }
  NotificationCenter::defaultCenter().post(kSystemClockDidChangeNotification);
}

int VirtualClock::pendingCount() const {
  std::lock_guard lock(m_mutex);
  return int(m_tasks.size());
}

int VirtualClock::dueCount() const {
  std::lock_guard lock(m_mutex);
  int due = 0;
  for (auto it = m_tasks.begin(); it != m_tasks.end() && it->first.first <= m_elapsedMs; ++it) ++due;
  return due;
}

}  // namespace zq
