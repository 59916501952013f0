// Whole-book downloads against the local service on the virtual clock: statuses and
// progress, both pauses, the delayed error, codes 101 and 10, one task at a time, the
// shelf's downloadable count, and a failing write that leaves nothing behind.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <mutex>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "platform/foundation/Clock.h"
#include "reader/reading/ZQRBookDownloadRunner.h"
#include "reader/text/ZQRBookDownloader.h"
#include "reader/text/ZQRDownloadError.h"
#include "reader/text/ZQRDownloadStoreHelper.h"
#include "reader/text/ZQRReadStorageHelper.h"

namespace zq::test::reader_download_test {
namespace {

// Records the error codes in the order they arrive. The list has no lock, so the tests drain or
// spin the main queue before they read it.
struct Delegate : ZQRBookDownloadTaskDelegate {
  QList<qint64> codes;
  void zqrBookDownloadTask(const std::shared_ptr<ZQRBookDownloadTask>&, const ZQRError& error) override {
    codes.append(error.code);
  }
};

class ReaderBookDownload : public ActionTest {
 protected:
  // The fixture's members, the virtual clock among them, are constructed before this runs. A
  // failed assertion here makes GoogleTest skip the test body but still call TearDown.
  void SetUp() override {
    ActionTest::SetUp();
    clock->setNow(QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQUserManager::shareUserManager().setToken(QStringLiteral("demo-user-token-2001"));
    // The sink captures the fixture and may be called from the thread that runs the task, hence
    // the lock. The downloader and the sink outlive a single test, so TearDown has to take the
    // sink away before the fixture is destroyed.
    ZQRBookDownloadRunner::setDownloadableCountSink([this](qint64 book, qint64 count) {
      std::lock_guard lock(mutex);
      counts.append({book, count});
    });
    ZQRBookDownloader::shareDownloader().setChapterRunner(
        [](const std::shared_ptr<ZQRBookDownloadTask>& task) { return ZQRBookDownloadRunner::run(task); });
  }
  void TearDown() override {
    // Waiting comes first: a task still at work would otherwise lose its runner and its count sink
    // halfway. The downloader is shared by the whole process, so tasks left in it would carry over
    // into the next test.
    ZQRBookDownloader::shareDownloader().waitUntilIdle();
    ZQRBookDownloader::shareDownloader().removeAllTasks();
    ZQRBookDownloader::shareDownloader().setChapterRunner(nullptr);
    ZQRBookDownloadRunner::setDownloadableCountSink(nullptr);
    ActionTest::TearDown();
  }
  ZQRBookDownloader& downloader = ZQRBookDownloader::shareDownloader();
  std::mutex mutex;
  QList<QPair<qint64, qint64>> counts;
  ScopedVirtualClock clock;
};

TEST_F(ReaderBookDownload, DownloadsWhatTheUserMayAndReportsProgress) {
  auto task = ZQRBookDownloadTask::initWithBookId(501);
  QList<qint64> statuses;
  QList<double> progress;
  std::mutex seen;
  // The observers capture locals by reference and may be called off the test's thread. The wait
  // below has to end before the lists are read without the lock.
  task->observeDownloadStatus(
      nullptr,
      [&](qint64 s) {
        std::lock_guard lock(seen);
        statuses.append(s);
      },
      false);
  task->observeDownloadProgress(
      nullptr,
      [&](double p) {
        std::lock_guard lock(seen);
        progress.append(p);
      },
      false);
  EXPECT_EQ(task->downloadStatus(), ZQRBookDownloadWaiting);
  downloader.addTask(task);
  downloader.waitUntilIdle();
  // 1 to 6 are readable by the demo account (3 free, 3 bought).
  EXPECT_EQ(counts, (QList<QPair<qint64, qint64>>{{501, 6}}));
  EXPECT_EQ(statuses, (QList<qint64>{ZQRBookDownloadFinished}));  // never 2
  // One report for each stored chapter, as k/6: the first is 1/6, about 0.167, and the sixth is
  // 6/6 = 1.0.
  ASSERT_EQ(progress.size(), 6);
  EXPECT_DOUBLE_EQ(progress.first(), 1.0 / 6);
  EXPECT_DOUBLE_EQ(progress.last(), 1.0);
  EXPECT_EQ(ZQRDownloadStoreHelper::downloadedCountWithBookId(501), 6);
  EXPECT_TRUE(ZQRReadStorageHelper::hasChapterText(501, 501006));
  // Chapter 7 is the first one this account may not read, so it must have been left out rather
  // than tried.
  EXPECT_FALSE(ZQRReadStorageHelper::hasChapterText(501, 501007));
  // A finished task is no longer found by its book id.
  EXPECT_FALSE(downloader.downloadTaskWithBookId(501));
}

TEST_F(ReaderBookDownload, PausesErrorsAndOneTaskAtATime) {
  // The tasks are given a raw pointer, so this owner has to stay in scope until the last task is
  // done.
  auto delegate = std::make_shared<Delegate>();
  // A task held at the service so the next one waits in the queue behind it.
  holdNext(QStringLiteral("/zzharu/read/bookResources.action"));
  auto first = ZQRBookDownloadTask::initWithBookId(502);
  auto second = ZQRBookDownloadTask::initWithBookId(501);
  downloader.addTask(first);
  downloader.addTask(second);
  // Both the task at work and the one still queued can be looked up by book id.
  EXPECT_EQ(downloader.downloadTaskWithBookId(502), first);
  EXPECT_EQ(downloader.downloadTaskWithBookId(501), second);
  // A paused task leaves the queue, and drops its progress to 0 when it stops.
  first->pauseDownloadByReason(ZQRBookDownloadPausedByUser);
  // The status changes at once, while the task's request is still held at the service. Its
  // progress is checked only after the release, once the task has really stopped.
  EXPECT_EQ(first->downloadStatus(), ZQRBookDownloadPaused);
  EXPECT_FALSE(downloader.downloadTaskWithBookId(502));
  // The release has to come before the wait, because the first task is stuck on its request and
  // the second is queued behind it.
  release(QStringLiteral("/zzharu/read/bookResources.action"));
  downloader.waitUntilIdle();
  EXPECT_EQ(first->downloadProgress(), 0);
  EXPECT_EQ(ZQRDownloadStoreHelper::downloadedCountWithBookId(502), 0);
  EXPECT_EQ(second->downloadStatus(), ZQRBookDownloadFinished);

  // Nothing downloadable: 101, on the main thread 0.5 s later.
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-nobody"));
  // The second task has just stored six chapters of book 501. Its files and rows must go, or the
  // later check for a count of 0 would find old data.
  QDir(ZQRReadStorageHelper::cacheRoot()).removeRecursively();
  ZQRDownloadStoreHelper::deleteAll();
  auto none = ZQRBookDownloadTask::initWithBookId(501);
  none->setDelegate(delegate.get());
  // The scripted answer succeeds with status 0 but lists one chapter with an empty path, so there
  // is nothing to fetch. The JSON is percent-encoded because it travels as a parameter value.
  failNext(QStringLiteral("/zzharu/gateway/entityPath.action"),
           QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(
                                            R"({"status":0,"list":[{"id":501001,"section":1,"type":0,"path":""}]})")));
  downloader.addTask(none);
  downloader.waitUntilIdle();
  drainMainQueue();
  EXPECT_TRUE(delegate->codes.isEmpty());
  // 499 ms is one short of the delay and must deliver nothing; the next 1 ms reaches 500 and makes
  // the error due.
  clock->advance(499);
  drainMainQueue();
  EXPECT_TRUE(delegate->codes.isEmpty());
  clock->advance(1);
  EXPECT_TRUE(spinUntil([&] { return delegate->codes == QList<qint64>{ZQRDownloadError::kNothingToDownloadCode}; }));

  // A text that cannot be fetched: 10, and no file or row for it.
  ZQUserManager::shareUserManager().setToken(QStringLiteral("demo-user-token-2001"));
  // Without this the list would become {101, 10} and the comparison with a single code could not
  // succeed.
  delegate->codes.clear();
  failNext(QStringLiteral("/readtext/501/501001"), QStringLiteral("status=500"));
  auto broken = ZQRBookDownloadTask::initWithBookId(501);
  broken->setDelegate(delegate.get());
  downloader.addTask(broken);
  downloader.waitUntilIdle();
  clock->advance(500);
  EXPECT_TRUE(spinUntil([&] { return delegate->codes == QList<qint64>{ZQRDownloadError::kNetworkCode}; }));
  EXPECT_FALSE(ZQRReadStorageHelper::hasChapterText(501, 501001));
  // No chapter after the failing first one is stored either: the task stops at the failure.
  EXPECT_EQ(ZQRDownloadStoreHelper::downloadedCountWithBookId(501), 0);
  EXPECT_NE(broken->downloadStatus(), ZQRBookDownloadFinished);

  // Paused by a network change: no error reaches the delegate.
  delegate->codes.clear();
  failNext(QStringLiteral("/readtext/501/501001"), QStringLiteral("status=500"));
  auto network = ZQRBookDownloadTask::initWithBookId(501);
  network->setDelegate(delegate.get());
  // The hold is set before the task is added, so the pause is certain to land before the resources
  // request is answered.
  holdNext(QStringLiteral("/zzharu/read/bookResources.action"));
  downloader.addTask(network);
  network->pauseDownloadByReason(ZQRBookDownloadPausedByNetwork);
  release(QStringLiteral("/zzharu/read/bookResources.action"));
  downloader.waitUntilIdle();
  // Twice the 500 ms delay, so an error scheduled by mistake would have come due by now.
  clock->advance(1000);
  drainMainQueue();
  EXPECT_TRUE(delegate->codes.isEmpty());
}

TEST_F(ReaderBookDownload, AFailingWriteLeavesNoFileOrRow) {
  // The book's folder cannot be made: a file stands in its place.
  ASSERT_TRUE(QDir().mkpath(ZQRReadStorageHelper::cacheRoot()));
  // Opening for writing creates an ordinary file at the folder's path. The cache root has to exist
  // first, or this open would itself fail.
  QFile blocker(ZQRReadStorageHelper::bookFolder(502));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  auto delegate = std::make_shared<Delegate>();
  auto task = ZQRBookDownloadTask::initWithBookId(502);
  task->setDelegate(delegate.get());
  downloader.addTask(task);
  downloader.waitUntilIdle();
  clock->advance(500);
  EXPECT_TRUE(spinUntil([&] { return delegate->codes == QList<qint64>{ZQRDownloadError::kStoreCode}; }));
  EXPECT_EQ(ZQRDownloadStoreHelper::downloadedCountWithBookId(502), 0);
  EXPECT_FALSE(ZQRReadStorageHelper::hasChapterText(502, 502001));
  // 101 to 120 may not be downloaded.
  std::lock_guard lock(mutex);
  // The count is reported before any text is stored: 100 chapters were downloadable although the
  // write failed and no row exists.
  EXPECT_EQ(counts, (QList<QPair<qint64, qint64>>{{502, 100}}));
}

}  // namespace
}  // namespace zq::test::reader_download_test
