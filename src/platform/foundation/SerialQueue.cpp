#include "platform/foundation/SerialQueue.h"

#include "platform/foundation/HandOff.h"
#include "platform/foundation/Log.h"

#include <QObject>
#include <QThread>
#include <condition_variable>
#include <mutex>

namespace zq {

namespace {
thread_local const SerialQueue* t_currentQueue = nullptr;
}

struct SerialQueue::Impl {
  QThread thread;
  QObject* worker = nullptr;
};

SerialQueue::SerialQueue(const QString& name) : m_name(name), d(std::make_unique<Impl>()) {
  d->thread.setObjectName(name);
  d->worker = new QObject;
  d->worker->moveToThread(&d->thread);
  QObject::connect(&d->thread, &QThread::finished, d->worker, &QObject::deleteLater);
  d->thread.start();
  QMetaObject::invokeMethod(d->worker, [this] { t_currentQueue = this; }, Qt::QueuedConnection);
}

SerialQueue::~SerialQueue() {
  // Queued after every task already submitted, so those run first.
  QMetaObject::invokeMethod(
      d->worker,
      [this] {
        tsanRelease(this);
        d->thread.quit();
      },
      Qt::QueuedConnection);
  d->thread.wait();
  // Everything the tasks did happens before the owner tears down what they touched.
  tsanAcquire(this);
}

void SerialQueue::async(std::function<void()> fn) {
  QMetaObject::invokeMethod(d->worker, handOff(std::move(fn)), Qt::QueuedConnection);
}

void SerialQueue::sync(const std::function<void()>& fn) {
  if (isCurrent()) {
    reportMisuse("SerialQueue", QStringLiteral("sync onto the running queue %1").arg(m_name));
    fn();
    return;
  }
  // A standard mutex and condition, so that the race detector sees the task's effects
  // reach the waiting caller.
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
  QMetaObject::invokeMethod(
      d->worker,
      handOff([&] {
        fn();
        std::lock_guard lock(mutex);
        done = true;
        cv.notify_one();
      }),
      Qt::QueuedConnection);
  std::unique_lock lock(mutex);
  cv.wait(lock, [&] { return done; });
}

bool SerialQueue::isCurrent() const { return t_currentQueue == this; }

QObject* SerialQueue::context() const { return d->worker; }

QThread* SerialQueue::thread() const { return &d->thread; }

}  // namespace zq
