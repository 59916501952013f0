// ThreadSanitizer builds only: child processes started in the fork manner the detector
// can follow.
//
// QProcess starts a child with clone(CLONE_VM | CLONE_VFORK): the child runs in the
// parent's memory, and on the calling thread's own thread-local state, until it execs. The
// detector's clone interceptor brackets the call with its fork hooks: before it, the
// calling thread's checks are switched off; the child's hook switches them on again and,
// when the parent has other threads, off for good (a child of a threaded program only
// execs). With the memory shared, the child's hook works on the parent's state and the
// parent's hook switches the checks on a second time, so the thread that started the child
// keeps a broken count: its lock and unlock calls go unseen (another thread's accesses
// under the same std::mutex are reported as races with its own), the races it detects
// itself go unreported and, after a start while other threads ran, its accesses are not
// checked at all and the next thread start stops the program unless die_after_fork=0.
//
// The detector treats vfork() as fork() for the same reason. This does the same for such
// a clone: without CLONE_VM the child works on a copy of the memory, so its hook changes
// the child's state only. CLONE_VFORK stays, so the parent still waits until the child has
// exec'd or failed; QProcess learns the outcome through a pipe, never through shared
// memory. Every other clone is passed on unchanged.
//
// A program's own definition takes the place of the C library's (and the detector's) for
// the libraries it loads; the call goes on to the next one, the detector's interceptor.
#if defined(__SANITIZE_THREAD__)

#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdarg>

extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...) noexcept {
  va_list rest;
  va_start(rest, arg);
  pid_t* parentTid = va_arg(rest, pid_t*);
  void* tls = va_arg(rest, void*);
  pid_t* childTid = va_arg(rest, pid_t*);
  va_end(rest);
  using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
  static const auto next = reinterpret_cast<Clone>(::dlsym(RTLD_NEXT, "clone"));
  constexpr int kVforkInPlace = CLONE_VM | CLONE_VFORK;
  if ((flags & kVforkInPlace) == kVforkInPlace && !(flags & CLONE_THREAD)) flags &= ~CLONE_VM;
  return next(fn, stack, flags, arg, parentTid, tls, childTid);
}

#endif
