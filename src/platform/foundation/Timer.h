#pragma once
// Main-thread timers on the process clock, and the run-loop mode that scroll tracking sets.
#include <QDateTime>
#include <functional>
#include <memory>

namespace zq {

// While any scroll view tracks or decelerates, the main loop is in "tracking" mode:
// Default-mode timers and delayed performs wait and fire once when tracking ends;
// Common-mode timers, dispatchMain and dispatchAfter keep running.
class RunLoop {
 public:
  static void beginTracking();
  static void endTracking();
  static bool isTracking();
  // Runs `fn` now when not tracking, otherwise when tracking ends. Main thread only.
  static void whenDefaultMode(std::function<void()> fn);
  // Runs `fn` after `ms` in default mode (waits out tracking).
  static void performAfterDelay(qint64 ms, std::function<void()> fn);
};

enum class TimerMode { Default, Common };

class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Callback = std::function<void(Timer&)>;

  // A scheduled timer keeps itself (and whatever its callback captures) alive until it
  // is invalidated; a one-shot timer invalidates itself after firing. Main thread only.
  static std::shared_ptr<Timer> scheduled(qint64 intervalMs, bool repeats, Callback callback,
                                          TimerMode mode = TimerMode::Default);
  ~Timer();

  // Runs the callback now. A one-shot timer is invalidated by it; a repeating timer
  // keeps its schedule.
  void fire();
  // Moves the next fire: a past date fires on the next turn, a date more than a year
  // ahead pauses the timer.
  void setFireDate(const QDateTime& date);
  QDateTime fireDate() const { return m_fireDate; }
  void invalidate();
  bool isValid() const { return m_valid; }
  qint64 interval() const { return m_intervalMs; }
  TimerMode mode() const { return m_mode; }

 private:
  Timer(qint64 intervalMs, bool repeats, Callback callback, TimerMode mode);
  void arm(qint64 delayMs);
  void disarm();
  void onDue();

  qint64 m_intervalMs;
  bool m_repeats;
  Callback m_callback;
  TimerMode m_mode;
  bool m_valid = true;
  bool m_waitingForDefaultMode = false;
  quint64 m_scheduledId = 0;
  std::weak_ptr<class Clock> m_clock;  // the clock m_scheduledId belongs to
  QDateTime m_fireDate;
  std::shared_ptr<Timer> m_self;  // the run loop's reference while valid
};

}  // namespace zq
