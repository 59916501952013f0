// The chapter preparation: the queue (newest job first, one at a time, on one thread,
// dropped jobs skipped), the chapter windows sliding both ways and reloading after a
// purchase, and the preparation's outcomes against the local service.
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>
#include <mutex>
#include <set>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "platform/foundation/SerialQueue.h"
#include "reader/payment/ZQRPaymentError.h"
#include "reader/reading/ZQRChapterWindows.h"
#include "reader/reading/ZQRReadDataPrepareHandler.h"
#include "reader/text/ZQRChapterListApi.h"
#include "reader/text/ZQRChapterStore.h"
#include "reader/text/ZQRDownloadError.h"
#include "reader/text/ZQRReadStorageHelper.h"

namespace zq::test::reader_preparation_test {
namespace {

// Builds a job from a few numbers. The section also sets the server section and the title, so
// section 4 gives "第4章", which the service test later looks for at the start of the text. Chapter
// id and section are independent, and callers must pass a matching pair when the service is
// involved.
ZQRPrepareJob jobFor(qint64 chapterId, qint64 section = 1, qint64 book = 501) {
  ZQRPrepareJob job;
  job.bookId = book;
  job.chapter.bookId = book;
  job.chapter.chapterId = chapterId;
  job.chapter.section = section;
  job.chapter.serverSection = section;
  job.chapter.title = QStringLiteral("第%1章").arg(section);
  job.frameSize = QSizeF(345, 587);
  job.bodyStyle.fontSize = 18;
  job.titleStyle.fontSize = 22;
  return job;
}

// Scripted work: records the order and threads, and holds the first job until released.
struct Script {
  // Guards the records below. The release flag is atomic instead, since the work polls it without
  // holding the lock.
  std::mutex mutex;
  QList<qint64> order;
  std::set<QThread*> threads;
  int running = 0;
  int maxRunning = 0;
  std::atomic<bool> release{false};
  // The returned work points back at this Script, so the queue must have finished its jobs before
  // the Script goes away.
  ZQRReadDataPrepareQueue::Work work() {
    return [this](const ZQRPrepareJob& job) {
      {
        // The lock is dropped before the wait below. Held throughout, it would keep the test from
        // reading the order, and would hide a second job running at the same time.
        std::lock_guard lock(mutex);
        order.append(job.chapter.chapterId);
        threads.insert(QThread::currentThread());
        // Counts the job in before comparing: a lone job gives 1, and two overlapping ones would
        // leave 2 here for good.
        maxRunning = std::max(maxRunning, ++running);
      }
      while (!release.load()) QThread::yieldCurrentThread();
      {
        std::lock_guard lock(mutex);
        --running;
      }
      ZQRPrepareOutcome out;
      out.chapterId = job.chapter.chapterId;
      out.pages = {{0, 1}};
      return out;
    };
  }
};

TEST(ReaderPrepareQueue, NewestFirstOneAtATimeOnOneThreadDroppedSkipped) {
  ZQRReadDataPrepareQueue queue;
  Script script;
  queue.setWork(script.work());
  QObject receiver;
  QList<qint64> delivered;
  const auto deliver = [&](const ZQRPrepareOutcome& o) { delivered.append(o.chapterId); };
  queue.submit(jobFor(1), &receiver, deliver);  // runs at once and is held
  // Job 1 must have started before the others are submitted. Otherwise it would still be pending
  // as the oldest job, and a newer one would run first.
  ASSERT_TRUE(spinUntil([&] {
    std::lock_guard lock(script.mutex);
    return script.order.size() == 1;
  }));
  ZQRPrepareJob dropped = jobFor(3);
  // The flag is copied out before the job is moved into the queue; both copies refer to the same
  // flag, so the job can still be dropped afterwards.
  auto flag = dropped.dropped;
  queue.submit(jobFor(2), &receiver, deliver);
  queue.submit(std::move(dropped), &receiver, deliver);
  queue.submit(jobFor(4), &receiver, deliver);
  // Set while job 1 is still held, so job 3 is certain to be pending when it is dropped.
  flag->store(true);
  script.release = true;
  queue.waitIdle();
  // An idle queue means the work is done, not that the results have been delivered, so the test
  // keeps spinning until all three have arrived.
  ASSERT_TRUE(spinUntil([&] { return delivered.size() == 3; }));
  // While 1 is held, 2, 3 and 4 are pending. The newest, 4, goes next, 3 is skipped as dropped,
  // and 2 comes last.
  EXPECT_EQ(script.order, (QList<qint64>{1, 4, 2}));
  EXPECT_EQ(delivered, (QList<qint64>{1, 4, 2}));
  EXPECT_EQ(script.maxRunning, 1);
  EXPECT_EQ(script.threads.size(), 1u);
  EXPECT_FALSE(script.threads.count(QThread::currentThread()));
}

TEST(ReaderPrepareQueue, NothingIsDeliveredToAGoneReceiver) {
  ZQRReadDataPrepareQueue queue;
  Script script;
  // Released from the start, so the job does not wait.
  script.release = true;
  queue.setWork(script.work());
  bool delivered = false;
  {
    auto receiver = std::make_unique<QObject>();
    queue.submit(jobFor(1), receiver.get(), [&](const ZQRPrepareOutcome&) { delivered = true; });
    // The work finishes while the receiver is still alive, and the receiver is destroyed before
    // the main queue is drained. That leaves a delivery which must be discarded, not one that was
    // refused on submission.
    queue.waitIdle();
  }
  drainMainQueue();
  EXPECT_FALSE(delivered);
}

// Six chapters of book 9, ids 901 to 906, with scripted work in place of the real preparation. The
// work lists each chapter it is given, so the tests can tell what a move caused to be prepared.
class ReaderWindows : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQList<ZQRChapter> list;
    for (int s = 1; s <= 6; ++s) {
      auto c = std::make_shared<ZQRChapter>();
      c->bookId = 9;
      c->chapterId = 900 + s;
      c->section = s;
      c->serverSection = s;
      // Chapters 1 to 3 are free; 4 to 6 need a purchase, and none is bought yet.
      c->payType = s > 3 ? 1 : 0;
      list.append(c);
    }
    ASSERT_TRUE(ZQRChapterStore::saveChaptersIntoDB(list));
    queue = std::make_shared<ZQRReadDataPrepareQueue>();
    queue->setWork([this](const ZQRPrepareJob& job) {
      std::lock_guard lock(mutex);
      ran.append(job.chapter.chapterId);
      ZQRPrepareOutcome out;
      out.chapterId = job.chapter.chapterId;
      // Decides from the chapter carried by the job, not from the tables. A purchase therefore
      // shows only once the windows submit jobs with fresh chapters.
      if (job.chapter.payType == 1 && job.chapter.bought == 0) {
        out.error = ZQRPaymentError::dataErrorUnpaymentError();
        out.attach = QStringLiteral("试读");
      } else {
        out.pages = {{0, 1}, {1, 1}};
      }
      return out;
    });
  }
  // Waits for the queue, then hands over the list and leaves it empty, so each call returns just
  // the chapters prepared since the previous call.
  QList<qint64> takeRan() {
    queue->waitIdle();
    std::lock_guard lock(mutex);
    return std::exchange(ran, {});
  }
  std::shared_ptr<ZQRReadDataPrepareQueue> queue;
  std::mutex mutex;
  QList<qint64> ran;
};

TEST_F(ReaderWindows, SlideBothWaysAndReloadAfterAPurchase) {
  ZQRChapterWindows windows(9, queue);
  windows.loadCatalogueFromTables();
  ASSERT_EQ(windows.chapterCount(), 6);
  // Sections start at 1 and indexes at 0, so section 4 is index 3, which is chapter 904.
  EXPECT_EQ(windows.indexOfSection(4), 3);
  EXPECT_EQ(windows.indexOfSection(40), 5);  // outside the catalogue: the nearest
  EXPECT_EQ(windows.indexOfSection(-3), 0);
  int prepared = 0;
  QObject::connect(&windows, &ZQRChapterWindows::chapterPrepared, [&](qsizetype) { ++prepared; });

  // Index 1 is chapter 902, so the window covers indexes 0 to 2, chapters 901 to 903.
  windows.moveTo(1);
  // Neighbours go first, the chapter on screen last: it runs first.
  const QList<qint64> first = takeRan();
  // Only the number is checked. The queue may start the first neighbour before the others are
  // submitted, so the order is not fixed.
  ASSERT_EQ(first.size(), 3);
  EXPECT_TRUE(spinUntil([&] { return prepared == 3; }));
  for (qsizetype i : {0, 1, 2}) {
    ASSERT_TRUE(windows.holderAt(i));
    EXPECT_TRUE(windows.holderAt(i)->hasText());
  }
  EXPECT_FALSE(windows.holderAt(3));

  windows.moveTo(2);  // forward: only the new neighbour is prepared, chapter 1 leaves
  // The window is now indexes 1 to 3. Chapters 902 and 903 keep their holders and are not prepared
  // again.
  EXPECT_EQ(takeRan(), (QList<qint64>{904}));
  EXPECT_FALSE(windows.holderAt(0));
  // The work has run by now, but its outcome reaches the holder later through the main queue;
  // until then the holder still counts as loading.
  ASSERT_TRUE(spinUntil([&] { return windows.holderAt(3) && !windows.holderAt(3)->isChapterLoading; }));
  EXPECT_EQ(windows.holderAt(3)->error->code, ZQRPaymentError::kUnpaymentCode);
  EXPECT_FALSE(windows.holderAt(3)->attachContent.text.isEmpty());

  windows.moveTo(1);  // back
  // Chapter 901 lost its holder when the window moved forward, so coming back has to prepare it
  // again.
  EXPECT_EQ(takeRan(), (QList<qint64>{901}));
  EXPECT_FALSE(windows.holderAt(3));

  // Bought elsewhere (the sheet): the windows read the tables again and prepare again.
  ASSERT_TRUE(ZQRChapterStore::updateChapterBuyState(1, 9, {4}));
  windows.moveTo(3);
  // The result is thrown away on purpose: it empties the list, so that the count after the reload
  // covers the reload's own jobs.
  takeRan();
  ASSERT_TRUE(spinUntil([&] { return windows.holderAt(3) && !windows.holderAt(3)->isChapterLoading; }));
  EXPECT_TRUE(windows.holderAt(3)->error);  // the catalogue in memory is the old one
  windows.reloadFromTables();
  // All three chapters of the window, 903 to 905, are prepared again, including those that already
  // had an outcome. The position stays at index 3.
  EXPECT_EQ(takeRan().size(), 3);
  ASSERT_TRUE(spinUntil([&] { return windows.holderAt(3) && !windows.holderAt(3)->isChapterLoading; }));
  EXPECT_TRUE(windows.holderAt(3)->hasText());
  EXPECT_EQ(windows.currentIndex(), 3);
}

class ReaderPrepareAgainstService : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ZQUserManager::shareUserManager().setToken(QStringLiteral("demo-user-token-2001"));
  }
  // Runs the handler on the serial queue's thread and blocks until it returns, which is why
  // capturing the local outcome by reference works.
  ZQRPrepareOutcome prepare(const ZQRPrepareJob& job) {
    ZQRPrepareOutcome out;
    thread.sync([&] { out = ZQRReadDataPrepareHandler(job).startPrepareData(); });
    return out;
  }
  // Makes the next request to the path receive this body. Encoding keeps the JSON's quotes, braces
  // and ampersands from breaking up the parameter string.
  void answerNext(const QString& path, const QString& body) {
    failNext(path, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(body)));
  }
  SerialQueue thread{QStringLiteral("ReaderPrepareAgainstService")};
};

TEST_F(ReaderPrepareAgainstService, Outcomes) {
  const QString batch = QStringLiteral("/zzharu/gateway/batchOperation.action");
  // A readable chapter: text stored, styled, paginated; the chapter's price kept.
  const ZQRPrepareOutcome fine = prepare(jobFor(501004, 4));
  ASSERT_FALSE(fine.error) << fine.error->description.toStdString();
  EXPECT_GT(fine.pages.size(), 1);
  EXPECT_TRUE(fine.text.text.startsWith(QStringLiteral("第4章")));
  ASSERT_TRUE(fine.price);
  EXPECT_EQ(fine.price->priceOfChapter(501004), 12);
  EXPECT_TRUE(ZQRReadStorageHelper::hasChapterText(501, 501004));
  // The range has the same section at both ends, so just the one chapter is requested.
  EXPECT_TRUE(hasParams(lastParams(QStringLiteral("/zzharu/gateway/entityPath.action")),
                        {{"entityId", "501"}, {"sections", "[4,4]"}, {"type", "1"}, {"version", "1"}}));
  EXPECT_TRUE(hasParams(lastParams(QStringLiteral("/zzharu/read/bookPrice.action")),
                        {{"bookIds", "[501]"}, {"sections", "4"}, {"type", "3"}}));
  // Stored: the next preparation asks nothing.
  const int before = arrived(batch);
  EXPECT_EQ(prepare(jobFor(501004, 4)).pages, fine.pages);
  EXPECT_EQ(arrived(batch), before);

  // Not the user's chapter: the unpaid error with the preview.
  const ZQRPrepareOutcome unpaid = prepare(jobFor(501009, 9));
  ASSERT_TRUE(unpaid.error);
  EXPECT_EQ(*unpaid.error, ZQRPaymentError::dataErrorUnpaymentError());
  EXPECT_FALSE(unpaid.attach.isEmpty());
  // The preview must not be saved as the chapter's text, or the next preparation would take it for
  // the full chapter.
  EXPECT_FALSE(ZQRReadStorageHelper::hasChapterText(501, 501009));

  // One failure each: the script arms the service, and the code is what the outcome must carry. An
  // empty description means the text is not compared.
  struct Case {
    const char* name;
    std::function<void()> script;
    qint64 code;
    QString description;
  };
  // The gateway itself succeeds with status 0, while the one part inside it fails. The part's
  // result is a string holding JSON, so its status 6 shows up only after that string is parsed as
  // well.
  const QJsonObject statusWithMsg{{"status", 0},
                                  {"list", QJsonArray{QJsonObject{
                                               {"name", "/zzharu/gateway/entityPath.action?x=1"},
                                               {"result", R"({"status": 6, "msg": "章节已下架"})"}}}}};
  // A refusal that brings a status and msg keeps both, as with 9 and 6. A reply without a usable
  // status falls back to the general code and text for missing chapter content.
  const Case cases[] = {
      {"transport failure", [&] { control(*service, "/_test/fail?path=" + batch + "&times=5&drop=1"); }, -8, QString()},
      {"not JSON", [&] { failNext(batch, "body=malformed"); }, ZQRDownloadError::kNoTextCode, "获取章节内容失败"},
      {"the gateway refuses with a status and msg", [&] { answerNext(batch, R"({"status": 9, "msg": "网关忙"})"); }, 9,
       "网关忙"},
      {"no status at all", [&] { answerNext(batch, R"({"list": []})"); }, ZQRDownloadError::kNoTextCode,
       "获取章节内容失败"},
      {"the source path part refuses with msg",
       [&] { answerNext(batch, QString::fromUtf8(QJsonDocument(statusWithMsg).toJson(QJsonDocument::Compact))); }, 6,
       "章节已下架"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case armed, so a failure that was not used up cannot reach this
    // one.
    control(*service, QStringLiteral("/_test/reset"));
    c.script();
    // Each case can use the same chapter because a failed preparation stores no text; the last
    // check in the loop holds that in place.
    const ZQRPrepareOutcome out = prepare(jobFor(502007, 7, 502));
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->code, c.code);
    if (!c.description.isEmpty()) {
      EXPECT_EQ(out.error->description, c.description);
    }
    EXPECT_TRUE(out.pages.isEmpty());
    EXPECT_FALSE(ZQRReadStorageHelper::hasChapterText(502, 502007));
  }
  control(*service, QStringLiteral("/_test/reset"));
  // With the service back to normal the same chapter succeeds, so the errors came from the
  // scripted answers and an earlier failure does not block a retry.
  EXPECT_FALSE(prepare(jobFor(502007, 7, 502)).error);
}

}  // namespace
}  // namespace zq::test::reader_preparation_test
