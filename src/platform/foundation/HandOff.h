#pragma once
// Makes the thread hand-offs of Qt's queued invocations visible to ThreadSanitizer.
// Qt posts events under its own futex-based locks inside its (uninstrumented) libraries,
// so the race detector cannot see that a task posted to another thread runs after
// everything its poster did before posting. In a -fsanitize=thread build these helpers
// mark the post as a release and the start of the run as an acquire on the same address;
// in every other build they compile to nothing.
#include <functional>
#include <memory>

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

// Wraps a task about to be posted to another thread: under ThreadSanitizer the post is a
// release and the task's start an acquire. Otherwise it returns the task unchanged.
inline std::function<void()> handOff(std::function<void()> fn) {
#if defined(__SANITIZE_THREAD__)
  auto task = std::make_shared<std::function<void()>>(std::move(fn));
  tsanRelease(task.get());
  return [task] {
    tsanAcquire(task.get());
    (*task)();
  };
#else
  return fn;
#endif
}

}  // namespace zq
