#include "platform/foundation/Dispatch.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/HandOff.h"
#include "platform/foundation/Log.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

namespace zq {

bool isMainThread() {
  auto* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void dispatchMain(std::function<void()> fn) {
  auto* app = QCoreApplication::instance();
  if (!app) {
    reportMisuse("dispatch", QStringLiteral("dispatchMain without an application object"));
    return;
  }
  QMetaObject::invokeMethod(app, handOff(std::move(fn)), Qt::QueuedConnection);
}

void dispatchMainSync(const std::function<void()>& fn) {
  if (isMainThread()) {
    fn();
    return;
  }
  auto* app = QCoreApplication::instance();
  if (!app) {
    reportMisuse("dispatch", QStringLiteral("dispatchMainSync without an application object"));
    return;
  }
  // The wait is inside Qt; mark both directions of the hand-off for the race detector.
  tsanRelease(&fn);
  QMetaObject::invokeMethod(
      app,
      [&fn] {
        tsanAcquire(&fn);
        fn();
        tsanRelease(&fn);
      },
      Qt::BlockingQueuedConnection);
  tsanAcquire(&fn);
}

void DispatchHandle::cancel() {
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
  int p = 0;
  switch (priority) {
    case QueuePriority::Background: p = -2; break;
    case QueuePriority::Low: p = -1; break;
    case QueuePriority::Default: p = 0; break;
    case QueuePriority::High: p = 1; break;
  }
  QThreadPool::globalInstance()->start(handOff(std::move(fn)), p);
}

}  // namespace zq
