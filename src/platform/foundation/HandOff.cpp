#include "platform/foundation/HandOff.h"

#include <QCoreApplication>
#include <QEvent>
#include <atomic>
#include <memory>

namespace zq {

namespace {

const QEvent::Type kTaskEvent = QEvent::Type(QEvent::registerEventType());

class TaskEvent : public QEvent {
 public:
  explicit TaskEvent(std::function<void()> fn) : QEvent(kTaskEvent), task(std::move(fn)) {}
  ~TaskEvent() override { tsanAcquire(this); }  // also when Qt drops it undelivered
  std::function<void()> task;
};

}  // namespace

bool TaskReceiver::event(QEvent* event) {
  tsanAcquire(event);  // before reading it; a no-op for events that are not tasks
  if (event->type() != kTaskEvent) return QObject::event(event);
  auto* task = static_cast<TaskEvent*>(event);
  if (task->task) task->task();
  return true;
}

void postTask(TaskReceiver* receiver, std::function<void()> fn) {
  auto* event = new TaskEvent(std::move(fn));
  tsanRelease(event);
  QCoreApplication::postEvent(receiver, event);
}

void postTaskAndWait(TaskReceiver* receiver, const std::function<void()>& fn) {
  // The waiter sleeps on an atomic flag that the task's end stores with release order and
  // the waiter loads with acquire order, so what fn did is visible to the caller, also to
  // the race detector (the atomic operations are compiled into this file; a mutex handed
  // from the uninstrumented condition-variable code left the detector without the order).
  // On the heap, not the caller's stack, shared with the task.
  struct Wait {
    std::atomic<bool> done{false};
  };
  // Ends the wait when the task is gone: after it ran, or when Qt dropped it undelivered
  // (its receiver destroyed), so the caller never waits forever.
  struct EndWait {
    std::shared_ptr<Wait> wait;
    ~EndWait() {
      wait->done.store(true, std::memory_order_release);
      wait->done.notify_one();
    }
  };
  auto wait = std::make_shared<Wait>();
  auto end = std::make_shared<EndWait>();
  end->wait = wait;
  postTask(receiver, [end = std::move(end), &fn] { fn(); });
  while (!wait->done.load(std::memory_order_acquire)) wait->done.wait(false, std::memory_order_acquire);
}
}  // namespace zq
