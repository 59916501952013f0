#include "platform/foundation/SerialQueue.h"

#include "platform/foundation/HandOff.h"
#include "platform/foundation/Log.h"

#include <QObject>
#include <QThread>

namespace zq {

namespace {
thread_local const SerialQueue* t_currentQueue = nullptr;
}

struct SerialQueue::Impl {
  QThread thread;
  TaskReceiver* worker = nullptr;
};

SerialQueue::SerialQueue(const QString& name) : m_name(name), d(std::make_unique<Impl>()) {
  d->thread.setObjectName(name);
  d->worker = new TaskReceiver;
  d->worker->moveToThread(&d->thread);
  QObject::connect(&d->thread, &QThread::finished, d->worker, &QObject::deleteLater);
  d->thread.start();
  postTask(d->worker, [this] { t_currentQueue = this; });
}

SerialQueue::~SerialQueue() {
  // Queued after every task already submitted, so those run first.
  postTask(d->worker, [this] {
    QThread* thread = &d->thread;
    tsanRelease(this);
    thread->quit();
  });
  d->thread.wait();
  // Everything the tasks did happens before the owner tears down what they touched.
  tsanAcquire(this);
}

void SerialQueue::async(std::function<void()> fn) {
  postTask(d->worker, std::move(fn));
}

void SerialQueue::sync(const std::function<void()>& fn) {
  if (isCurrent()) {
    reportMisuse("SerialQueue", QStringLiteral("sync onto the running queue %1").arg(m_name));
    fn();
    return;
  }
  postTaskAndWait(d->worker, fn);
}

bool SerialQueue::isCurrent() const { return t_currentQueue == this; }

QObject* SerialQueue::context() const { return d->worker; }

QThread* SerialQueue::thread() const { return &d->thread; }

}  // namespace zq
