#pragma once
// Posting a task to another thread's event loop, visibly to ThreadSanitizer.
// Qt queues events under its own futex-based locks inside its (uninstrumented) libraries,
// so the race detector cannot see that a posted task runs after everything its poster did.
// postTask builds the whole event first, marks a release on it, then hands it to Qt; the
// receiving TaskReceiver marks the acquire before touching it. In builds without
// -fsanitize=thread the marks compile to nothing.
#include <QObject>
#include <functional>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace zq {

// What the calling thread did before tsanRelease(key) happens before what follows a later
// tsanAcquire(key) on another thread.
inline void tsanRelease([[maybe_unused]] const void* key) {
#if defined(__SANITIZE_THREAD__)
  __tsan_release(const_cast<void*>(key));
#endif
}

inline void tsanAcquire([[maybe_unused]] const void* key) {
#if defined(__SANITIZE_THREAD__)
  __tsan_acquire(const_cast<void*>(key));
#endif
}

// Runs the tasks posted to it on its own thread, in the order they were posted (FIFO with
// every other event posted to that thread).
class TaskReceiver : public QObject {
 public:
  using QObject::QObject;
  bool event(QEvent* event) override;
};

// Queues `fn` to run on `receiver`'s thread. Any thread. A task still queued when the
// receiver is destroyed is dropped.
void postTask(TaskReceiver* receiver, std::function<void()> fn);

// Queues `fn` on `receiver`'s thread and waits until it has run. The wait is on an atomic
// flag stored with release and loaded with acquire order, so fn's effects reach the caller
// visibly to the race detector.
void postTaskAndWait(TaskReceiver* receiver, const std::function<void()>& fn);

}  // namespace zq
