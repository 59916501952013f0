// Preparing a chapter range for a batch download: which 50-chapter pages are fetched, when
// the finish block runs, and how replies and failures count.
#include <QDateTime>
#include <atomic>
#include <gtest/gtest.h>

#include "API/ZQError.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQDataManager.h"
#include "models/ZQBook.h"
#include "models/ZQSection.h"
#include "platform/foundation/Clock.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

// Drives the chapter-range preparation with a page fetcher that records requests instead of
// answering them. A test calls prepare(), checks which pages were asked for, then plays the server
// by invoking the stored success or failure of a call in the order the case needs. Finish and
// error reports land in the fixture, and stored chapters are read back through the database.
// prepare() resets the finish count and the recorded calls but leaves the errors alone.
struct PageCall {
  qint64 bookId, page, sort;
  std::function<void(const ZQOptionalList<ZQSection>&)> success;
  ZQDataManager::Failure failure;
};

class SectionPagesReady : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    // The lambda keeps the fixture's address, so TearDown has to unset it before the fixture is
    // destroyed.
    ZQDataManager::setSectionPageFetcher([this](qint64 bookId, qint64 page, qint64 sort, auto success, auto failure) {
      calls.push_back({bookId, page, sort, std::move(success), std::move(failure)});
    });
  }
  void TearDown() override {
    ZQDataManager::setSectionPageFetcher(nullptr);
    drainMainQueue();
  }
  static std::shared_ptr<ZQBook> book(qint64 sections, qint64 sort) {
    auto b = std::make_shared<ZQBook>();
    b->bId = 8;
    b->sections = sections;
    b->sort = sort;
    return b;
  }
  // Consecutive chapters of the book that book() makes: page(51, 3) gives sections 51, 52 and 53
  // with ids 8051 to 8053.
  static ZQList<ZQSection> page(qint64 first, qint64 count) {
    ZQList<ZQSection> list;
    for (qint64 i = 0; i < count; ++i) {
      auto s = std::make_shared<ZQSection>();
      s->sId = 8000 + first + i;
      s->sBookId = 8;
      s->section = first + i;
      s->name = QStringLiteral("章");
      list << s;
    }
    return list;
  }
  std::vector<qint64> pagesAsked() const {
    std::vector<qint64> pages;
    for (const auto& c : calls) pages.push_back(c.page);
    return pages;
  }
  // Runs the preparation; answers whether `finish` ran before it returned.
  bool prepare(const std::shared_ptr<ZQBook>& b, qint64 first, qint64 last) {
    finished = 0;
    calls.clear();
    ZQDataManager::shareDataManger().getAllSectionsReadyToDownloadWith(
        b, first, last, [this] { ++finished; },
        [this](const std::shared_ptr<const ZQError>& e) { errors.push_back(e ? e->errorMessage() : QString()); });
    return finished == 1;
  }
  ScopedVirtualClock clock;
  std::vector<PageCall> calls;
  std::atomic<int> finished{0};
  std::vector<QString> errors;
};

// With sort 0, chapter n is on page (n-1)/50+1, so 45 to 101 spans pages 1 to 3. With sort 1 the
// 120 chapters count down, page (120-n)/50+1: chapter 101 gives page 1 and chapter 45 gives page
// 2.
TEST_F(SectionPagesReady, PagesCoveringTheRangeByBookOrder) {
  const struct {
    qint64 sections, sort, first, last;
    std::vector<qint64> pages;
  } cases[] = {
      {120, 0, 45, 101, {1, 2, 3}},
      {120, 1, 45, 101, {1, 2}},  // page 1 = 120..71, page 2 = 70..21
      {120, 0, 50, 50, {1}},
      {120, 0, 51, 51, {2}},
      {30, 0, 1, 30, {1}},        // a book shorter than a page still gets its page 1
      {30, 1, 5, 9, {1}},
  };
  for (const auto& c : cases) {
    // False because the recorded fetches are never answered here, so finish stays pending.
    EXPECT_FALSE(prepare(book(c.sections, c.sort), c.first, c.last));
    EXPECT_EQ(pagesAsked(), c.pages) << c.sections << " " << c.sort << " " << c.first << "-" << c.last;
    for (const auto& call : calls) EXPECT_EQ(call.sort, c.sort);
  }
}

TEST_F(SectionPagesReady, InvalidRangesDoNothing) {
  for (auto [first, last] : {std::pair<qint64, qint64>{0, 10}, {10, 9}, {-5, -1}}) {
    EXPECT_FALSE(prepare(book(120, 0), first, last));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(errors.empty());
  }
}

TEST_F(SectionPagesReady, PagesStoredTodayAreNotFetchedAndYesterdaysAreReplaced) {
  auto& db = ZQDBManager::shareDBManager();
  ASSERT_TRUE(db.savebookSectionToDatabase(page(1, 50), 8, 1));
  ASSERT_TRUE(db.savebookSectionToDatabase(page(51, 50), 8, 2));
  EXPECT_TRUE(prepare(book(120, 0), 1, 100));
  EXPECT_TRUE(calls.empty());

  // A full 24 hours, so the pages stored above no longer count as today's.
  clock->advance(qint64(24) * 3600 * 1000);
  EXPECT_FALSE(prepare(book(120, 0), 60, 70));
  ASSERT_EQ(pagesAsked(), std::vector<qint64>{2});
  // Three chapters answer for a page that held fifty; reading back exactly three shows the page
  // was replaced, not merged.
  calls[0].success(page(51, 3));
  ASSERT_TRUE(spinUntil([&] { return finished == 1; }));
  EXPECT_EQ(db.queryBookSetionFromDatabaseWithBookId(8, 2, 0).size(), 3);
  EXPECT_FALSE(ZQDataManager::isBookSectionOutOfDate(8, 2));
  // Page 1 lies outside 60 to 70, so it was neither fetched nor marked fresh.
  EXPECT_TRUE(ZQDataManager::isBookSectionOutOfDate(8, 1));
}

TEST_F(SectionPagesReady, FinishRunsOnceAfterTheLastPageWhateverTheOrderAndEmptyRepliesCount) {
  EXPECT_FALSE(prepare(book(120, 0), 1, 120));
  ASSERT_EQ(calls.size(), 3u);
  calls[2].success(page(101, 20));
  calls[0].success(ZQList<ZQSection>());  // no chapters: counted as done, nothing replaced
  // Page 2 is still unanswered, so two replies out of three must not finish.
  EXPECT_FALSE(spinUntil([&] { return finished > 0; }, 200));
  calls[1].success(page(51, 50));
  ASSERT_TRUE(spinUntil([&] { return finished == 1; }));
  // Lets a second finish still waiting on the main queue run, so the count below would show it.
  drainMainQueue();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(ZQDBManager::shareDBManager().queryBookSetionFromDatabaseWithBookId(8, 3, 0).size(), 20);
}

TEST_F(SectionPagesReady, AFailedPageReportsItsErrorAndNeverFinishes) {
  EXPECT_FALSE(prepare(book(120, 0), 1, 60));
  ASSERT_EQ(calls.size(), 2u);
  calls[0].failure(ZQError::errorWithMessage(QStringLiteral("页面失败")));
  // A later good page does not make up for the failed one.
  calls[1].success(page(51, 50));
  EXPECT_EQ(errors, std::vector<QString>{QStringLiteral("页面失败")});
  EXPECT_FALSE(spinUntil([&] { return finished > 0; }, 300));
}

}  // namespace
}  // namespace zq::test
