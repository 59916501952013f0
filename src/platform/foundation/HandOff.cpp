#include "platform/foundation/HandOff.h"

#include <QCoreApplication>
#include <QEvent>
#include <condition_variable>
#include <memory>
#include <mutex>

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
  // On the heap, not the caller's stack: a later call's frame must not share addresses with
  // a wait the detector still remembers.
  struct Wait {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
  };
  // Ends the wait when the task is gone: after it ran, or when Qt dropped it undelivered
  // (its receiver destroyed), so the caller never waits forever.
  struct EndWait {
    std::shared_ptr<Wait> wait;
    ~EndWait() {
      std::lock_guard lock(wait->mutex);
      wait->done = true;
      wait->cv.notify_one();
    }
  };
  auto wait = std::make_shared<Wait>();
  auto end = std::make_shared<EndWait>();
  end->wait = wait;
  postTask(receiver, [end = std::move(end), &fn] { fn(); });
  std::unique_lock lock(wait->mutex);
  wait->cv.wait(lock, [&] { return wait->done; });
}
}  // namespace zq
