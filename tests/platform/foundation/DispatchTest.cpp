#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/Timer.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <atomic>
#include <set>
#include <vector>
#include <gtest/gtest.h>

using namespace zq;

TEST(Dispatch, MainQueueRunsFifoAfterTheCurrentCallbackFromAnyThread) {
  std::vector<int> order;
  dispatchMain([&] { order.push_back(1); });
  dispatchMain([&] { order.push_back(2); });
  QThread* worker = QThread::create([&] { dispatchMain([&] { order.push_back(3); }); });
  worker->start();
  worker->wait();
  delete worker;
  EXPECT_TRUE(order.empty());
  ASSERT_TRUE(test::spinUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Dispatch, MainSyncFromAWorkerWaitsForTheMainThread) {
  SerialQueue queue(QStringLiteral("worker"));
  std::atomic<bool> ranOnMain{false};
  std::atomic<bool> returned{false};
  queue.async([&] {
    dispatchMainSync([&] { ranOnMain = isMainThread(); });
    returned = true;
  });
  ASSERT_TRUE(test::spinUntil([&] { return returned.load(); }));
  EXPECT_TRUE(ranOnMain);
}

TEST(SerialQueue, RunsTasksInOrderOnOneThreadAndSyncFromMain) {
  SerialQueue queue(QStringLiteral("db.write"));
  std::vector<int> order;
  QSet<QThread*> threads;
  for (int i = 0; i < 100; ++i) {
    queue.async([&, i] {
      order.push_back(i);
      threads.insert(QThread::currentThread());
    });
  }
  const int size = queue.syncValue([&] { return int(order.size()); });
  EXPECT_EQ(size, 100);  // sync waits behind everything queued before it
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
  EXPECT_EQ(threads.size(), 1);
  EXPECT_FALSE(threads.contains(QThread::currentThread()));
  EXPECT_FALSE(queue.isCurrent());
  EXPECT_TRUE(queue.syncValue([&] { return queue.isCurrent(); }));
}

TEST(SerialQueue, SyncOntoItselfRunsInlineAndIsReported) {
  SerialQueue queue(QStringLiteral("reentrant"));
  bool inner = false;
  queue.sync([&] { queue.sync([&] { inner = true; }); });
  EXPECT_TRUE(inner);
  EXPECT_EQ(misuseCount(), 1);
}

TEST(SerialQueue, DestructionRunsQueuedTasksFirst) {
  std::atomic<int> ran{0};
  {
    SerialQueue queue(QStringLiteral("drain"));
    for (int i = 0; i < 20; ++i) queue.async([&] { QThread::usleep(100); ++ran; });
  }
  EXPECT_EQ(ran.load(), 20);
}

// What the end of a process waits for: work handed from queue to queue, and a task that
// waits for the main thread, which keeps serving it while it drains.
TEST(SerialQueue, DrainAllWaitsForWorkHandedOnAndServesTheMainThread) {
  SerialQueue first(QStringLiteral("pictures"));
  SerialQueue second(QStringLiteral("db.write"));
  std::atomic<bool> gate{false};
  std::atomic<int> written{0};
  std::atomic<bool> mainServed{false};
  first.async([&] {
    while (!gate.load()) QThread::yieldCurrentThread();
    second.async([&] {
      dispatchMainSync([&] { mainServed = isMainThread(); });
      ++written;
    });
  });
  // The gate opens on the main thread, once the drain waits there: the hand-on comes
  // after the first pass began.
  dispatchMain([&] { gate = true; });
  const int passes = SerialQueue::drainAll();
  EXPECT_EQ(written.load(), 1);
  EXPECT_TRUE(mainServed);
  EXPECT_GE(passes, 2);
}

// The end of a run as the app's entry holds it: a writer queued before the end, which asks
// the main thread for what it writes, has written its file by the time the process exits.
// Its queue is never destroyed, like the app's queues held by statics: only the drain lets
// it finish. The run ends in a child process, which exits right after the end's scope; the
// child is a fresh start of this program (no fork of a process with threads), which runs
// this test again up to there and takes the parent's file from the environment.
TEST(SerialQueue, WorkQueuedBeforeTheEndOfARunHasLandedWhenTheProcessExits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr const char* kFileVariable = "ZQ_TEST_WRITTEN_AT_END";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const bool parent = qEnvironmentVariableIsEmpty(kFileVariable);
  if (parent) qputenv(kFileVariable, dir.filePath(QStringLiteral("written-at-end")).toUtf8());
  const QString path = qEnvironmentVariable(kFileVariable);
  EXPECT_EXIT(
      {
        {
          const QueuesDrainedAtEnd end;
          auto* writer = new SerialQueue(QStringLiteral("late-writer"));  // never destroyed
          writer->async([path] {
            QByteArray text;
            dispatchMainSync([&] { text = QCoreApplication::applicationName().toUtf8(); });
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) file.write(text);
          });
        }
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  if (parent) qunsetenv(kFileVariable);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the queued writer never ran before the exit";
  EXPECT_EQ(file.readAll(), QCoreApplication::applicationName().toUtf8());
}

TEST(VirtualClockTimers, DispatchAfterAndTimersRunInTimeOrder) {
  test::ScopedVirtualClock clock;
  const QDateTime start = clock->now();
  QStringList order;
  dispatchAfter(300, [&] { order << QStringLiteral("after300@%1").arg(start.msecsTo(clock->now())); });
  auto handle = dispatchAfter(100, [&] { order << "cancelled"; });
  handle.cancel();
  int ticks = 0;
  auto timer = Timer::scheduled(1000, true, [&](Timer&) { ++ticks; }, TimerMode::Common);
  auto once = Timer::scheduled(2000, false, [&](Timer&) { order << "once"; });

  clock->advance(999);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(order, QStringList{"after300@300"});
  clock->advance(1);
  EXPECT_EQ(ticks, 1);
  clock->advance(30 * 60 * 1000);  // a 30-minute sleep timer runs instantly
  EXPECT_EQ(ticks, 1801);
  EXPECT_EQ(order, (QStringList{"after300@300", "once"}));
  EXPECT_FALSE(once->isValid());
  timer->invalidate();
  clock->advance(5000);
  EXPECT_EQ(ticks, 1801);
}

TEST(VirtualClockTimers, FireDatePauseAndResume) {
  test::ScopedVirtualClock clock;
  int ticks = 0;
  auto timer = Timer::scheduled(1000, true, [&](Timer&) { ++ticks; });
  timer->setFireDate(clock->now().addYears(100));  // paused
  clock->advance(10000);
  EXPECT_EQ(ticks, 0);
  timer->setFireDate(clock->now().addSecs(-5));  // a past date fires on the next turn
  clock->advance(0);
  EXPECT_EQ(ticks, 1);
  clock->advance(1000);
  EXPECT_EQ(ticks, 2);
  timer->fire();  // a manual fire keeps a repeating timer's schedule
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(timer->isValid());
  timer->invalidate();
}

TEST(VirtualClockTimers, DefaultModeTimersWaitOutTrackingAndDoNotCatchUp) {
  test::ScopedVirtualClock clock;
  int defaultTicks = 0, commonTicks = 0;
  auto def = Timer::scheduled(1000, true, [&](Timer&) { ++defaultTicks; }, TimerMode::Default);
  auto common = Timer::scheduled(1000, true, [&](Timer&) { ++commonTicks; }, TimerMode::Common);
  RunLoop::beginTracking();
  clock->advance(5000);
  EXPECT_EQ(commonTicks, 5);
  EXPECT_EQ(defaultTicks, 0);
  RunLoop::endTracking();
  ASSERT_TRUE(test::spinUntil([&] { return defaultTicks == 1; }));
  clock->advance(1000);
  EXPECT_EQ(defaultTicks, 2);
  def->invalidate();
  common->invalidate();
}

TEST(VirtualClockTimers, TimerHoldsItsCallbackCapturesUntilInvalidated) {
  test::ScopedVirtualClock clock;
  auto captured = std::make_shared<int>(7);
  std::weak_ptr<int> weak = captured;
  std::weak_ptr<Timer> weakTimer;
  {
    auto timer = Timer::scheduled(1000, true, [captured](Timer&) {});
    weakTimer = timer;
  }
  captured.reset();
  EXPECT_FALSE(weak.expired());
  EXPECT_FALSE(weakTimer.expired());  // the run loop keeps a scheduled timer
  weakTimer.lock()->invalidate();
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(weakTimer.expired());
}

TEST(SystemClock, DispatchAfterRunsOnTheMainThreadInRealTime) {
  bool ran = false;
  bool onMain = false;
  dispatchAfter(20, [&] {
    ran = true;
    onMain = isMainThread();
  });
  EXPECT_TRUE(test::spinUntil([&] { return ran; }));
  EXPECT_TRUE(onMain);
}

// The main-thread timers of the real clock: in time order whatever thread scheduled them
// (a delay counts from the call, also on another thread), cancelled from any thread (before
// or after they are armed), and all run by one object (a timer object a task made each
// frame's work allocate and delete one).
TEST(SystemClock, TasksRunInTimeOrderOnOneObjectAndCancelFromAnyThread) {
  auto clock = std::make_shared<SystemClock>();
  // The object whose timer event is being delivered, and those that ran a task.
  struct TimerReceivers : QObject {
    QObject* current = nullptr;
    std::set<QObject*> ranTasks;
    bool eventFilter(QObject* target, QEvent* e) override {
      if (e->type() == QEvent::Timer) current = target;
      return false;
    }
  } watch;
  qApp->installEventFilter(&watch);
  std::vector<int> ran;
  std::atomic<bool> offMain{false};
  // When each task falls due: between the clock's times before and after its scheduling,
  // plus its delay. How long the worker below takes to start is the machine's affair.
  std::map<int, std::pair<qint64, qint64>> due;
  const auto schedule = [&](int n, qint64 delayMs) {
    const qint64 before = clock->mediaTimeMs();
    const quint64 id = clock->schedule(delayMs, [&, n] {
      if (!isMainThread()) offMain = true;
      ran.push_back(n);
      watch.ranTasks.insert(std::exchange(watch.current, nullptr));
    });
    due[n] = {before + delayMs, clock->mediaTimeMs() + delayMs};
    return id;
  };
  const auto onWorker = [](const std::function<void()>& fn) {
    std::unique_ptr<QThread> worker(QThread::create(fn));
    worker->start();
    worker->wait();
  };
  schedule(6, 60);
  schedule(2, 20);
  schedule(4, 40);
  schedule(0, 0);
  const quint64 armed = schedule(-1, 10);
  const quint64 cancelledOnMain = schedule(-2, 30);
  clock->cancel(cancelledOnMain);
  clock->cancel(cancelledOnMain);  // twice is harmless
  onWorker([&] {
    schedule(5, 50);
    // Not armed yet when it goes: its arming on the main thread finds nothing.
    clock->cancel(schedule(-3, 5));
    clock->cancel(armed);
  });
  ASSERT_TRUE(test::spinUntil([&] { return ran.size() >= 5; }));
  // Past the last one, nothing else turns up.
  schedule(8, 80);
  ASSERT_TRUE(test::spinUntil([&] { return ran.back() == 8; }));
  qApp->removeEventFilter(&watch);
  std::vector<int> sorted = ran;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 2, 4, 5, 6, 8}));
  // None ran before one that was surely due earlier (on an idle machine: 0, 2, 4, 5, 6, 8).
  for (size_t i = 0; i + 1 < ran.size(); ++i)
    EXPECT_LE(due[ran[i]].first, due[ran[i + 1]].second) << ran[i] << " ran before " << ran[i + 1];
  EXPECT_FALSE(offMain);
  EXPECT_EQ(watch.ranTasks.size(), 1u) << "the tasks run from the timer events of one object";
  EXPECT_EQ(watch.ranTasks.count(nullptr), 0u) << "each from a timer event";
}
