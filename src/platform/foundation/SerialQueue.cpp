#include "platform/foundation/SerialQueue.h"

#include "platform/foundation/Log.h"

#include <QObject>
#include <QSemaphore>
#include <QThread>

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
  QMetaObject::invokeMethod(d->worker, [this] { d->thread.quit(); }, Qt::QueuedConnection);
  d->thread.wait();
}

void SerialQueue::async(std::function<void()> fn) {
  QMetaObject::invokeMethod(d->worker, std::move(fn), Qt::QueuedConnection);
}

void SerialQueue::sync(const std::function<void()>& fn) {
  if (isCurrent()) {
    reportMisuse("SerialQueue", QStringLiteral("sync onto the running queue %1").arg(m_name));
    fn();
    return;
  }
  QSemaphore done;
  QMetaObject::invokeMethod(
      d->worker,
      [&] {
        fn();
        done.release();
      },
      Qt::QueuedConnection);
  done.acquire();
}

bool SerialQueue::isCurrent() const { return t_currentQueue == this; }

QObject* SerialQueue::context() const { return d->worker; }

QThread* SerialQueue::thread() const { return &d->thread; }

}  // namespace zq
