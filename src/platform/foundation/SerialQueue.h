#pragma once
// One worker thread running tasks in FIFO order. The thread has a Qt event loop, so
// thread-affine objects (network managers for synchronous calls, audio sources) can live
// on it through context().
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QThread;

namespace zq {

class SerialQueue {
 public:
  explicit SerialQueue(const QString& name);
  // Runs every task already queued, then stops the thread.
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  const QString& name() const { return m_name; }

  // Queues `fn` and returns at once. Any thread.
  void async(std::function<void()> fn);
  // Queues `fn` and waits for it. A sync onto the queue it is already running on is a
  // misuse: it is reported and runs inline rather than deadlocking.
  void sync(const std::function<void()>& fn);

  template <typename F>
  auto syncValue(F&& f) -> decltype(f()) {
    std::optional<decltype(f())> result;
    sync([&] { result.emplace(f()); });
    return std::move(*result);
  }

  // True when called from a task of this queue.
  bool isCurrent() const;
  // Waits until every task queued so far has run.
  void waitIdle() { sync([] {}); }

  // An object living on the queue's thread (for invokeMethod and thread affinity).
  QObject* context() const;
  QThread* thread() const;

  // Waits until every queue of the process has run what was queued on it so far, and
  // what those tasks queued on other queues meanwhile, and until the background pool
  // (dispatchBackground) is idle. The process's end calls it before
  // main returns, so that no writer still runs while the statics go. On the main thread
  // it keeps running the main thread's posted tasks while it waits (a task may wait for
  // one of them). Answers the number of passes it took.
  static int drainAll();

 private:
  struct Impl;
  QString m_name;
  std::unique_ptr<Impl> d;
};

// Held by the process's entry over the whole run, declared after what the queues' tasks
// may reach (the application object, the app's delegate): however the run ends, its end
// runs SerialQueue::drainAll() before those go and before the statics do.
class QueuesDrainedAtEnd {
 public:
  QueuesDrainedAtEnd() = default;
  ~QueuesDrainedAtEnd() { SerialQueue::drainAll(); }
  QueuesDrainedAtEnd(const QueuesDrainedAtEnd&) = delete;
  QueuesDrainedAtEnd& operator=(const QueuesDrainedAtEnd&) = delete;
};

}  // namespace zq
