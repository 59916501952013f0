#include "platform/foundation/SerialQueue.h"

#include "platform/foundation/HandOff.h"
#include "platform/foundation/Log.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace zq {

namespace {
thread_local const SerialQueue* t_currentQueue = nullptr;

// Every live queue, for drainAll. Never destroyed: queues made by statics end after it
// would have.
struct QueueRegistry {
  std::mutex mutex;
  std::vector<SerialQueue*> queues;
  std::atomic<quint64> submitted{0};
};
QueueRegistry& registry() {
  static QueueRegistry* r = new QueueRegistry;
  return *r;
}

// Counts the markers of one drain pass down; the waiter wakes at zero.
struct DrainLatch {
  std::mutex mutex;
  std::condition_variable done;
  std::atomic<int> left{1};  // held by the pass itself until every marker is posted
  void countDown() {
    if (left.fetch_sub(1) != 1) return;
    std::lock_guard lock(mutex);
    done.notify_all();
  }
};

// Ends its latch's count when the marker task is gone: after it ran, or when Qt dropped
// it with its queue.
struct DrainMark {
  std::shared_ptr<DrainLatch> latch;
  ~DrainMark() { latch->countDown(); }
};
}  // namespace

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
  std::lock_guard lock(registry().mutex);
  registry().queues.push_back(this);
}

SerialQueue::~SerialQueue() {
  {
    std::lock_guard lock(registry().mutex);
    auto& queues = registry().queues;
    queues.erase(std::remove(queues.begin(), queues.end(), this), queues.end());
  }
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
  registry().submitted.fetch_add(1, std::memory_order_relaxed);
  postTask(d->worker, std::move(fn));
}

void SerialQueue::sync(const std::function<void()>& fn) {
  if (isCurrent()) {
    reportMisuse("SerialQueue", QStringLiteral("sync onto the running queue %1").arg(m_name));
    fn();
    return;
  }
  registry().submitted.fetch_add(1, std::memory_order_relaxed);
  postTaskAndWait(d->worker, fn);
}

bool SerialQueue::isCurrent() const { return t_currentQueue == this; }

QObject* SerialQueue::context() const { return d->worker; }

QThread* SerialQueue::thread() const { return &d->thread; }

int SerialQueue::drainAll() {
  QCoreApplication* app = QCoreApplication::instance();
  const bool onMain = app && QThread::currentThread() == app->thread();
  // A task that keeps queueing more (a poll) would hold the end forever: a bounded number
  // of passes, each waiting for what was queued before it.
  constexpr int kMaxPasses = 64;
  for (int pass = 1; pass <= kMaxPasses; ++pass) {
    const quint64 before = registry().submitted.load();
    auto latch = std::make_shared<DrainLatch>();
    {
      std::lock_guard lock(registry().mutex);
      for (SerialQueue* queue : registry().queues) {
        if (queue->isCurrent()) continue;
        latch->left.fetch_add(1);
        auto mark = std::make_shared<DrainMark>();
        mark->latch = latch;
        postTask(queue->d->worker, [mark = std::move(mark)] {});
      }
    }
    latch->countDown();
    std::unique_lock lock(latch->mutex);
    while (latch->left.load() > 0) {
      if (onMain) {
        lock.unlock();
        QCoreApplication::sendPostedEvents();
        lock.lock();
        latch->done.wait_for(lock, std::chrono::milliseconds(5), [&] { return latch->left.load() == 0; });
      } else {
        latch->done.wait(lock, [&] { return latch->left.load() == 0; });
      }
    }
    lock.unlock();
    // The background pool's tasks (dispatchBackground) too.
    QThreadPool* pool = QThreadPool::globalInstance();
    while (pool && !pool->waitForDone(onMain ? 5 : -1)) QCoreApplication::sendPostedEvents();
    if (registry().submitted.load() == before) return pass;
  }
  return kMaxPasses;
}

}  // namespace zq
