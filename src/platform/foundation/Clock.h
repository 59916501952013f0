#pragma once
// The one clock of the process. Wall time, a monotonic media time and delayed work all
// go through it, so tests can install a VirtualClock and run a 30-minute sleep timer
// or a 2-second save instantly and in a fixed order.
#include <QDateTime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace zq {

class Clock {
 public:
  using Task = std::function<void()>;
  virtual ~Clock() = default;

  // Wall time in UTC.
  virtual QDateTime now() const = 0;
  // The same as milliseconds since 1970, without making a date (a tenth of the cost).
  virtual qint64 nowMs() const { return now().toMSecsSinceEpoch(); }
  // Seconds since 1970 with millisecond precision.
  double nowSeconds() const;
  // Monotonic milliseconds, for animations and durations.
  virtual qint64 mediaTimeMs() const = 0;

  // Runs `task` on the main thread once `delayMs` have passed. Callable from any thread.
  // Returns an id for cancel(); ids are never 0.
  virtual quint64 schedule(qint64 delayMs, Task task) = 0;
  virtual void cancel(quint64 id) = 0;
  // Whether its time passes on its own, each due task waking the main loop by itself (the
  // system clock), rather than only when moved (a test's clock, one move of which may run
  // many due tasks back to back).
  virtual bool passesOnItsOwn() const { return false; }

  // The installed clock (the system clock unless a test installed another).
  static std::shared_ptr<Clock> current();
  // Installs `clock`; nullptr restores the system clock.
  static void install(std::shared_ptr<Clock> clock);
};

class SystemClock final : public Clock {
 public:
  SystemClock();
  ~SystemClock() override;
  QDateTime now() const override;
  qint64 nowMs() const override;
  qint64 mediaTimeMs() const override;
  quint64 schedule(qint64 delayMs, Task task) override;
  void cancel(quint64 id) override;
  bool passesOnItsOwn() const override { return true; }

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Time stands still until advance() moves it. Due work runs in time order (then in the
// order it was scheduled), each task seeing now() equal to its due time; work scheduled
// by a task for a time inside the advanced span runs in the same call. Tasks posted to
// the main queue by a task run before the next due task.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
  QDateTime now() const override;
  qint64 nowMs() const override;
  qint64 mediaTimeMs() const override;
  quint64 schedule(qint64 delayMs, Task task) override;
  void cancel(quint64 id) override;

  // Moves time forward, running due work. Main thread only.
  void advance(qint64 ms);
  // Jumps the wall time (the monotonic time does not move) and posts the clock-changed notice.
  void setNow(const QDateTime& utc);
  // Number of tasks still waiting.
  int pendingCount() const;
  // Number of waiting tasks whose time has come (they run on the next advance, even of 0).
  int dueCount() const;

 private:
  mutable std::mutex m_mutex;
  QDateTime m_start;
  qint64 m_startMs = 0;  // m_start since 1970
  qint64 m_wallOffsetMs = 0;
  qint64 m_elapsedMs = 0;
  quint64 m_nextId = 1;
  // (due time, id) → task; ids grow, so equal times keep scheduling order.
  std::map<std::pair<qint64, quint64>, Task> m_tasks;
};

// Posted when the wall time jumps (VirtualClock::setNow, or the host's clock change).
inline constexpr const char* kSystemClockDidChangeNotification = "SystemClockDidChangeNotification";

}  // namespace zq
