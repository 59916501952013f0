#include "platform/foundation/Clock.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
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

struct SystemClock::Impl {
  QElapsedTimer monotonic;
  std::mutex mutex;
  quint64 nextId = 1;
  // Timers live on the main thread; the map is read from any thread under the mutex.
  std::unordered_map<quint64, QTimer*> timers;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

SystemClock::SystemClock() : d(std::make_unique<Impl>()) { d->monotonic.start(); }

SystemClock::~SystemClock() {
  *d->alive = false;
  std::lock_guard lock(d->mutex);
  // A timer not armed yet is null. After the application object is gone (the process
  // ending with timers pending) nothing can be posted to the main thread: they are left
  // to the end of the process.
  if (!QCoreApplication::instance()) return;
  for (auto& [id, timer] : d->timers) {
    if (!timer) continue;
    if (isMainThread()) delete timer;
    else timer->deleteLater();
  }
}

QDateTime SystemClock::now() const { return QDateTime::currentDateTimeUtc(); }

qint64 SystemClock::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

qint64 SystemClock::mediaTimeMs() const { return d->monotonic.elapsed(); }

quint64 SystemClock::schedule(qint64 delayMs, Task task) {
  quint64 id;
  {
    std::lock_guard lock(d->mutex);
    id = d->nextId++;
    d->timers.emplace(id, nullptr);
  }
  Impl* impl = d.get();
  std::weak_ptr<bool> alive = d->alive;
  auto arm = [impl, alive, id, delayMs, task = std::move(task)]() mutable {
    if (alive.expired()) return;
    std::lock_guard lock(impl->mutex);
    auto it = impl->timers.find(id);
    if (it == impl->timers.end()) return;  // cancelled before it was armed
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [impl, alive, id, timer, task = std::move(task)]() {
      if (alive.expired()) return;
      {
        std::lock_guard lock(impl->mutex);
        impl->timers.erase(id);
      }
      timer->deleteLater();
      task();
    });
    it->second = timer;
    timer->start(int(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max())));
  };
  if (isMainThread()) arm();
  else dispatchMain(std::move(arm));
  return id;
}

void SystemClock::cancel(quint64 id) {
  QTimer* timer = nullptr;
  {
    std::lock_guard lock(d->mutex);
    auto it = d->timers.find(id);
    if (it == d->timers.end()) return;
    timer = it->second;
    d->timers.erase(it);
  }
  if (!timer) return;
  if (isMainThread()) delete timer;
  else QMetaObject::invokeMethod(timer, [timer] { delete timer; }, Qt::QueuedConnection);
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
