#pragma once
// Dispatch to the main thread, delayed work, once-per-process work and the shared pool.
#include <QtGlobal>
#include <functional>
#include <memory>
#include <mutex>

namespace zq {

bool isMainThread();

// Runs `fn` on the main thread after the current callback, in FIFO order. Any thread.
void dispatchMain(std::function<void()> fn);

// Runs `fn` on the main thread and returns when it has run; inline when already there.
// Never call it from a serial-queue task that the main thread may be waiting on.
void dispatchMainSync(const std::function<void()>& fn);

// A pending dispatchAfter; cancel() is safe to call any number of times.
class DispatchHandle {
 public:
  DispatchHandle() = default;
  void cancel();
  bool isValid() const { return m_id != 0; }

 private:
  friend DispatchHandle dispatchAfter(qint64, std::function<void()>);
  std::weak_ptr<class Clock> m_clock;
  quint64 m_id = 0;
};

// Runs `fn` on the main thread after `ms` on the process clock. It keeps running while
// scroll views track (common mode).
DispatchHandle dispatchAfter(qint64 ms, std::function<void()> fn);

// Runs `fn` once per `flag`, however many threads race to it.
inline void dispatchOnce(std::once_flag& flag, const std::function<void()>& fn) { std::call_once(flag, fn); }

enum class QueuePriority { Background, Low, Default, High };

// Runs `fn` on the shared thread pool.
void dispatchBackground(QueuePriority priority, std::function<void()> fn);

}  // namespace zq
