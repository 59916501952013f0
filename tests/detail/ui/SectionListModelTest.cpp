// The chapter list's model: the downloaded list, a fresh stored page, a failed fetch with
// nothing stored, and the lock that guards the chapter array across threads.
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "detail/ui/ZQBookSectionListVM.h"
#include "models/ZQBookDetail.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQSection.h"
#include "platform/foundation/SerialQueue.h"

#include <atomic>

namespace zq::test::section_list_model_test {
namespace {

// The view model is driven directly here, with no screen around it, and its answers are read
// through finish and failure callbacks. Requests counted at this path tell an answer served from
// the database from one that went to the service. Tests that expect local data check the callback
// as soon as the call returns, while the failure test spins until the reply has come. The last
// test leaves loading aside and shares the chapter array between the main thread and a worker
// queue.
const QString kPagePath = QStringLiteral("/zzharu/bookclient/ClientGetBookResource.action");

class SectionListModelTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test loads or stores
    // chapters without a database.
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQSimpleDBCache::setStrategyValueProvider(nullptr);
    vm.setBookDetail(detail(900, 120, 0));
  }
  static std::shared_ptr<ZQBookDetail> detail(qint64 id, qint64 sections, qint64 sort) {
    auto d = std::make_shared<ZQBookDetail>();
    d->bId = id;
    d->sections = sections;
    d->sort = sort;
    d->setName(QStringLiteral("模型的书"));
    d->commentMean = QStringLiteral("4.0");
    return d;
  }
  // The ASSERT macros need a void function, and a failed one leaves only this helper, not the
  // calling test.
  static void storeDetailAndPage(const ZQBookDetail& d, qint64 page, qint64 first, qint64 last) {
    auto& db = ZQDBManager::shareDBManager();
    ASSERT_TRUE(db.saveBookDetailInfoToDatabase(d));
    ASSERT_TRUE(db.updateBookLastUpdateTimeByBookId(d.bId));
    ZQList<ZQSection> list;
    for (qint64 s = first; s <= last; ++s) {
      auto section = std::make_shared<ZQSection>();
      // Chapter 51 of book 900 gets id 900051; ids stay distinct between books as long as chapter
      // numbers are below 1000.
      section->sId = d.bId * 1000 + s;
      section->sBookId = d.bId;
      section->section = s;
      section->name = QStringLiteral("存%1").arg(s);
      list.append(section);
    }
    ASSERT_TRUE(db.savebookSectionToDatabase(list, d.bId, page));
  }

  ZQBookSectionListVM vm;
};

TEST_F(SectionListModelTest, DownloadedListAnswersAtOnceWithTheFinishedChaptersOnly) {
  struct Outcome {
    int calls = 0;
    ZQList<ZQSection> list;
  };
  Outcome none;
  vm.loadSectionListDataWithSection(7, 1, 1, [&](const ZQList<ZQSection>& l) { ++none.calls, none.list = l; }, {});
  EXPECT_EQ(none.calls, 1);  // before the call returned
  EXPECT_TRUE(none.list.isEmpty());

  for (qint64 s : {3, 4}) {
    ZQDownloadItem item;
    item.dId = 900000 + s;
    auto book = std::make_shared<ZQBook>();
    book->bId = 900;
    item.belong = book;
    item.entityType = 4;
    item.dSection = s;
    item.name = QStringLiteral("下%1").arg(s);
    item.downloadStatus = s == 3 ? 4 : 2;  // one finished, one still downloading
    ASSERT_TRUE(ZQDBManager::shareDBManager().insertDownloadTaskToDatabaseWithDonwloadItem(item));
  }
  Outcome some;
  // Any list type other than 0 is the downloaded list; no request goes out.
  vm.loadSectionListDataWithSection(0, 0, 7, [&](const ZQList<ZQSection>& l) { ++some.calls, some.list = l; }, {});
  ASSERT_EQ(some.calls, 1);
  // Of chapters 3 (status 4) and 4 (status 2) just the first may come back. The size is asserted
  // because first() needs a non-empty list.
  ASSERT_EQ(some.list.size(), 1);
  EXPECT_EQ(some.list.first()->section, 3);
  EXPECT_TRUE(received(kPagePath).isEmpty());
}

TEST_F(SectionListModelTest, OnlineListFromAFreshStoredPageAnswersBeforeReturning) {
  // A page is fresh only once some time has passed since it was stored.
  ScopedVirtualClock clock;
  // With 50 chapters to a page, page 2 holds 51 to 100, so the chapter 60 asked for below falls
  // inside it.
  storeDetailAndPage(*vm.bookDetail(), 2, 51, 100);
  clock->advance(1000);
  int calls = 0;
  ZQList<ZQSection> got;
  vm.loadSectionListDataWithSection(60, 1, 0, [&](const ZQList<ZQSection>& l) { ++calls, got = l; },
                                    [](const ZQErrorPtr&) { ADD_FAILURE() << "no failure expected"; });
  // Nothing spins the event loop before this check, so a late answer would fail it.
  ASSERT_EQ(calls, 1);
  ASSERT_EQ(got.size(), 50);
  EXPECT_EQ(got.first()->section, 51);
  EXPECT_TRUE(received(kPagePath).isEmpty());
}

TEST_F(SectionListModelTest, OnlineFailureWithNothingStoredReachesTheCallerUnchanged) {
  // Percent-encoding keeps the JSON's quotes, braces and Chinese text intact inside the key=value
  // string.
  failNext(kPagePath, QStringLiteral("content=") +
                          QString::fromLatin1(QUrl::toPercentEncoding(R"({"status":2,"msg":"服务器繁忙"})")));
  ZQErrorPtr error;
  int finishes = 0;
  vm.loadSectionListDataWithSection(1, 1, 0, [&](const ZQList<ZQSection>&) { ++finishes; },
                                    [&](const ZQErrorPtr& e) { error = e; });
  // The failure arrives asynchronously, and error must be set before it is dereferenced below.
  ASSERT_TRUE(spinUntil([&] { return error != nullptr; }, 10000));
  EXPECT_EQ(finishes, 0);
  EXPECT_EQ(error->errorMessage(), QStringLiteral("服务器繁忙"));
  // Without callbacks the call still completes quietly.
  failNext(kPagePath, QStringLiteral("status=500"));
  vm.loadSectionListDataWithSection(1, 1, 0, {}, {});
  // The count includes this test's first request, so two means the call without callbacks also
  // reached the service.
  ASSERT_TRUE(spinUntil([&] { return received(kPagePath).size() >= 2; }, 10000));
  drainMainQueue();
}

TEST_F(SectionListModelTest, LockIsRecursiveAndGuardsTheArrayAcrossThreads) {
  ZQList<ZQSection> rows;
  for (int i = 0; i < 50; ++i) {
    auto s = std::make_shared<ZQSection>();
    s->section = i + 1;
    rows.append(s);
  }
  vm.setBookSections(rows);
  EXPECT_EQ(vm.lockName(), QStringLiteral("com.zzharu.bookdetail.lock"));
  // A nested access on the same thread does not block.
  const qsizetype nested = vm.withSections([&](ZQList<ZQSection>&) { return vm.sectionCount(); });
  // Getting here is part of the proof: with a non-recursive lock the inner count would hang.
  EXPECT_EQ(nested, 50);

  // A worker updates the records' download fields and grows the array while the main
  // thread scans them; every access goes through the lock.
  SerialQueue worker(QStringLiteral("download-callbacks"));
  // The flag is read outside the lock, so it has to be atomic.
  std::atomic<bool> done{false};
  worker.async([&] {
    for (int round = 0; round < 200; ++round) {
      vm.withSections([&](ZQList<ZQSection>& list) {
        for (auto& s : list) {
          s->downloadStatus = 2;
          s->downloadProgress = round / 200.0;
        }
        // Rounds 0, 20, up to 180 append ten rows, 50 + 10 = 60 in the end. Appending after the
        // loop keeps the loop's iterators valid.
        if (round % 20 == 0) list.append(std::make_shared<ZQSection>());
      });
    }
    done = true;
  });
  double seen = 0;
  while (!done) {
    seen = vm.withSections([](ZQList<ZQSection>& list) {
      double sum = 0;
      for (const auto& s : list) sum += s->downloadProgress;
      return sum;
    });
  }
  // The flag is set inside the task, so the queue must finish before the locals the task captured
  // go away.
  worker.waitIdle();
  // The sum depends on timing and stays 0 if the worker finishes before the first scan.
  EXPECT_GE(seen, 0);
  EXPECT_EQ(vm.sectionCount(), 60);
  // The first row exists from the start, so it carries the last round's value, 199 / 200 = 0.995.
  EXPECT_DOUBLE_EQ(vm.bookSections().first()->downloadProgress, 199 / 200.0);
}

}  // namespace
}  // namespace zq::test::section_list_model_test
