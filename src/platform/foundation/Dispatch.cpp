/*
 * Routes work to the main thread, the process clock or the shared thread pool. Main-thread work
 * goes through one TaskReceiver living on the application's thread, so it needs an application
 * object; without one the task is not run and a misuse is reported.
 */
#include "platform/foundation/Dispatch.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/HandOff.h"
#include "platform/foundation/Log.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

namespace zq {

bool isMainThread() {
  auto* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

namespace {

// The main thread's task receiver, made on first use and destroyed with the application
// object (a later application object gets a new one).
std::mutex g_mainReceiverMutex;
QPointer<TaskReceiver> g_mainReceiver;

TaskReceiver* mainReceiver(QCoreApplication* app) {
  // Keeps two threads from each making a receiver on first use.
  std::lock_guard lock(g_mainReceiverMutex);
  if (!g_mainReceiver) {
    auto* receiver = new TaskReceiver;
    // The first caller may be a worker; without the move the tasks would be queued to that
    // worker's thread.
    receiver->moveToThread(app->thread());
    // Deleting the receiver drops its queued tasks, which also releases a dispatchMainSync caller
    // waiting on one, and clears g_mainReceiver.
    QObject::connect(app, &QObject::destroyed, receiver, [receiver] { delete receiver; });
    g_mainReceiver = receiver;
  }
  return g_mainReceiver.data();
}

}  // namespace

void dispatchMain(std::function<void()> fn) {
  auto* app = QCoreApplication::instance();
  if (!app) {
    reportMisuse("dispatch", QStringLiteral("dispatchMain without an application object"));
    return;
  }
  postTask(mainReceiver(app), std::move(fn));
}

void dispatchMainSync(const std::function<void()>& fn) {
  // Waiting here for a task queued to this same thread would never end.
  if (isMainThread()) {
    fn();
    return;
  }
  auto* app = QCoreApplication::instance();
  if (!app) {
    reportMisuse("dispatch", QStringLiteral("dispatchMainSync without an application object"));
    return;
  }
  postTaskAndWait(mainReceiver(app), fn);
}

void DispatchHandle::cancel() {
  // The clock is held weakly, so a handle does not prolong its life. Zeroing the id makes a second
  // cancel do nothing.
  if (auto clock = m_clock.lock(); clock && m_id) clock->cancel(m_id);
  m_id = 0;
}

DispatchHandle dispatchAfter(qint64 ms, std::function<void()> fn) {
  auto clock = Clock::current();
  DispatchHandle handle;
  handle.m_clock = clock;
  handle.m_id = clock->schedule(ms, std::move(fn));
  return handle;
}

void dispatchBackground(QueuePriority priority, std::function<void()> fn) {
  // The pool starts waiting tasks with a higher number first; a running task is not interrupted.
  int p = 0;
  switch (priority) {
    case QueuePriority::Background: p = -2; break;
    case QueuePriority::Low: p = -1; break;
    case QueuePriority::Default: p = 0; break;
    case QueuePriority::High: p = 1; break;
  }
  // Our own runnable, fully built before the pool takes it, so its hand-off can be marked.
  class Task : public QRunnable {
   public:
    explicit Task(std::function<void()> fn) : m_fn(std::move(fn)) {}
    void run() override {
      tsanAcquire(this);
      m_fn();
    }

   private:
    std::function<void()> m_fn;
  };
  auto* task = new Task(std::move(fn));
  tsanRelease(task);
  // The pool deletes the task after run(), so it must not be touched once started.
  QThreadPool::globalInstance()->start(task, p);
}

}  // namespace zq
