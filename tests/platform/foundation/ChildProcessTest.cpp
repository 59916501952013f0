// A thread that has started a child process, as the tests start the local service, keeps
// its locks in the thread-checking build's view (see tests/support/TsanChildStart.cpp).
// Without that, the hand-over below is reported as a race, or the thread start after the
// child stops the program; either way the test's process fails.
#include <gtest/gtest.h>

#include <QProcess>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zq::test::child_process_test {
namespace {

TEST(ChildProcess, TheStartingThreadsLocksStillOrderItsHandOvers) {
#if !defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "checks what the thread-checking build sees";
#endif
  QProcess child;
  child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")});
  ASSERT_TRUE(child.waitForFinished(10000));
  EXPECT_EQ(child.exitCode(), 3);

  // Plain values handed from this thread to a thread started afterwards and back, ordered
  // by nothing but the mutex.
  std::mutex mutex;
  std::condition_variable changed;
  int value = 0;
  int turn = 0;
  std::thread worker([&] {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return turn == 1; });
    value += 1;
    turn = 2;
    changed.notify_all();
  });
  {
    std::unique_lock lock(mutex);
    value = 41;
    turn = 1;
    changed.notify_all();
    changed.wait(lock, [&] { return turn == 2; });
    EXPECT_EQ(value, 42);
  }
  worker.join();
}

}  // namespace
}  // namespace zq::test::child_process_test
