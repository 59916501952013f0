// The category book lists against the local service: the first batch and its merge of
// recommendations, paging by ids then by page, the newest order kept in memory, the
// organisation lists, the paid-zone lists, and loads that fail or overlap.
#include <QJsonArray>
#include <gtest/gtest.h>

#include "CategoryTestSupport.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCategory.h"
#include "store/ui/categories/ZQSubCategoryChildVM.h"
#include "store/ui/zones/ZQChargeZoneCategoryVM.h"

using namespace zq;
using namespace zq::test;

namespace category_book_list_test {
namespace {

std::shared_ptr<ZQCategory> category(qint64 id, const QString& url = QString()) {
  auto c = std::make_shared<ZQCategory>();
  c->cId = id;
  c->url = url;
  c->cName = QStringLiteral("分类%1").arg(id);
  return c;
}

QList<qint64> bookIds(const ZQList<ZQBookDetail>& books) {
  QList<qint64> out;
  for (const auto& b : books) out << b->bId;
  return out;
}

QList<qint64> range(qint64 from, qint64 to) {
  QList<qint64> out;
  for (qint64 i = from; i <= to; ++i) out << i;
  return out;
}

class CategoryBookListTest : public CategoryTest {
 protected:
  template <class VM>
  std::shared_ptr<Calls> run(VM& vm, bool firstPage, bool ignoreCache) {
    auto calls = std::make_shared<Calls>();
    vm.setIsFirstPage(firstPage);
    load(vm, calls, ignoreCache);
    EXPECT_TRUE(idle());
    return calls;
  }
  QString lastIds(const QString& path) { return lastParams(path).value("ids").toString(); }
};

TEST_F(CategoryBookListTest, FirstBatchMergesRecommendationsByTheirThreshold) {
  struct Case {
    qint64 id;
    double width;
    QList<qint64> grid, listHead;
    qint64 listSize, curIndex;
    bool hasMore;
  };
  const Case cases[] = {
      // 12 recommendations + 20 books, none shared: a grid of 8 and 4 + 20 in the list.
      {31, 375, range(3101, 3108), {3109, 3110, 3111, 3112, 3121}, 24, 20, true},
      // 10 recommendations (narrow screen) + 20 books: a grid of 6.
      {31, 320, range(3101, 3106), {3107, 3108, 3109, 3110, 3121}, 24, 20, true},
      // 5 + 10: fewer than 20 in all, so no grid and 15 books.
      {32, 375, {}, {3201, 3202, 3203, 3204, 3205, 3211}, 15, 10, false},
  };
  for (const Case& c : cases) {
    setScreen(c.width, 667);
    ZQSubCategoryChildVM vm(category(c.id), ZQSubCategoryChildVM::kTypeCategory);
    vm.setActive(true);
    auto calls = run(vm, true, true);
    EXPECT_EQ(calls->successes, 1);
    EXPECT_EQ(bookIds(vm.recommendList()), c.grid) << c.id << " " << c.width;
    EXPECT_EQ(bookIds(vm.bookList()).mid(0, c.listHead.size()), c.listHead) << c.id;
    EXPECT_EQ(vm.bookList().size(), c.listSize) << c.id;
    EXPECT_EQ(vm.curIndex(), c.curIndex) << c.id;
    EXPECT_EQ(vm.hasMoreData(), c.hasMore) << c.id;
    EXPECT_EQ(vm.numberOfRowInSection(0), c.grid.isEmpty() ? 0 : 3);
    EXPECT_EQ(vm.numberOfRowInSection(1), c.listSize + 1);
    EXPECT_EQ(vm.headerTitleInSection(0), c.grid.isEmpty() ? "分类书籍" : "听友推荐");
  }
  // Recommendations: "t" 0, the category, page 1, recommendCount + 4, sort 1.
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"t", 0}, {"typeId", 32}, {"p", 1}, {"dsize", 20}, {"sort", 2}}));
}

TEST_F(CategoryBookListTest, PullUpsFetchTheIdsTwentyAtATimeThenThePages) {
  ZQSubCategoryChildVM vm(category(31), ZQSubCategoryChildVM::kTypeCategory);
  vm.setActive(true);
  ASSERT_EQ(run(vm, true, false)->successes, 1);
  ASSERT_EQ(vm.ids().size(), 45);

  run(vm, false, true);  // ignoring the cache changes nothing for a pull-up
  EXPECT_EQ(lastIds(kBookListPath), QStringLiteral(R"(["3141","3142","3143","3144","3145","3146","3147","3148","3149",)"
                                                   R"("3150","3151","3152","3153","3154","3155","3156","3157","3158",)"
                                                   R"("3159","3160"])"));
  EXPECT_EQ(vm.curIndex(), 40);
  EXPECT_EQ(vm.bookList().size(), 44);
  run(vm, false, false);
  EXPECT_EQ(lastIds(kBookListPath), R"(["3161","3162","3163","3164","3165"])");
  EXPECT_EQ(vm.curIndex(), 45);
  EXPECT_TRUE(vm.hasMoreData());

  // Ids used up: page 2, whose ids are fetched by id before page 3.
  run(vm, false, false);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"p", 2}, {"dsize", 20}, {"sort", 2}}));
  EXPECT_EQ(vm.curPage(), 2);
  EXPECT_EQ(vm.ids().size(), 47);
  EXPECT_EQ(vm.bookList().size(), 51);
  EXPECT_TRUE(vm.hasMoreData());
  // A page without ids ends the list.
  run(vm, false, false);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"p", 3}}));
  EXPECT_FALSE(vm.hasMoreData());
}

TEST_F(CategoryBookListTest, NewestOrderIsAskedOnceThenServedFromMemoryAndHotFromTheCache) {
  ZQSubCategoryChildVM vm(category(31), ZQSubCategoryChildVM::kTypeCategory);
  vm.setActive(true);
  run(vm, true, false);
  const qsizetype afterHot = received(kBookListPath).size();

  vm.setSortType(ZQCategoryBookListVM::kSortNewest);
  run(vm, true, false);
  EXPECT_EQ(received(kBookListPath).size(), afterHot + 1);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"p", 1}, {"sort", 3}}));
  EXPECT_EQ(bookIds(vm.bookList()).first(), 3170);
  EXPECT_EQ(vm.newestBookListCache().size(), 20);
  EXPECT_EQ(vm.recommendList().size(), 8);  // the hot grid stays above the newest list

  vm.setSortType(ZQCategoryBookListVM::kSortHot);
  EXPECT_EQ(run(vm, true, false)->successes, 1);
  vm.setSortType(ZQCategoryBookListVM::kSortNewest);
  EXPECT_EQ(run(vm, true, false)->successes, 1);
  EXPECT_EQ(received(kBookListPath).size(), afterHot + 1);
  EXPECT_EQ(bookIds(vm.bookList()).first(), 3170);
  EXPECT_EQ(vm.curIndex(), 20);
}

TEST_F(CategoryBookListTest, OrganisationListsAskByUrlWithoutRecommendationsButStillMerge) {
  ZQSubCategoryChildVM vm(category(0, "701"), ZQSubCategoryChildVM::kTypeOrganisation);
  vm.setActive(true);
  run(vm, true, false);
  const QJsonArray sent = received(kBookListPath);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"t", 1}, {"typeId", 701}, {"dsize", 20}, {"sort", 2}}));
  EXPECT_EQ(bookIds(vm.recommendList()), range(7001, 7008));
  EXPECT_EQ(vm.bookList().size(), 12);
  EXPECT_EQ(vm.cacheKey(), "ZQSubCategoryChildVM_id701_sort2");

  // A url that is no number asks for list 0; nothing breaks.
  ZQSubCategoryChildVM odd(category(0, "abc"), ZQSubCategoryChildVM::kTypeOrganisation);
  odd.setActive(true);
  EXPECT_EQ(run(odd, true, true)->successes, 1);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"t", 1}, {"typeId", 0}}));
}

TEST_F(CategoryBookListTest, AFailedPageIsAskedAgainByTheNextPullUp) {
  ZQSubCategoryChildVM vm(category(31), ZQSubCategoryChildVM::kTypeCategory);
  vm.setActive(true);
  run(vm, true, false);
  run(vm, false, false);
  run(vm, false, false);
  ASSERT_EQ(vm.curIndex(), 45);
  failNext(kBookListPath, "code=7");
  auto failed = run(vm, false, false);
  EXPECT_EQ(failed->failures, 1);
  EXPECT_EQ(vm.curPage(), 1);
  EXPECT_EQ(vm.bookList().size(), 45 + 4);  // 45 ids' books plus the grid's extra 4
  EXPECT_FALSE(vm.isDoingRequest());
  run(vm, false, false);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"p", 2}}));
  EXPECT_EQ(vm.curPage(), 2);
}

TEST_F(CategoryBookListTest, APullUpDuringAStaleCacheRefreshIsDropped) {
  {
    ZQSubCategoryChildVM first(category(31), ZQSubCategoryChildVM::kTypeCategory);
    first.setActive(true);
    run(first, true, false);
  }
  clock->advance(86401 * 1000LL);
  ZQSubCategoryChildVM vm(category(31), ZQSubCategoryChildVM::kTypeCategory);
  vm.setActive(true);
  const qsizetype sent = received(kBookListPath).size();
  auto refresh = std::make_shared<Calls>();
  vm.setIsFirstPage(true);
  load(vm, refresh, false);
  EXPECT_EQ(refresh->successes, 1);  // the stored batch, at once
  EXPECT_TRUE(vm.isDoingRequest());  // the refresh still runs
  auto pullUp = std::make_shared<Calls>();
  vm.setIsFirstPage(false);
  load(vm, pullUp, false);
  ASSERT_TRUE(idle());
  EXPECT_EQ(refresh->successes, 2);
  EXPECT_EQ(pullUp->successes + pullUp->failures, 0);
  EXPECT_EQ(received(kBookListPath).size(), sent + 2);  // only the refresh batch's two lines
  EXPECT_EQ(vm.bookList().size(), 24);
  EXPECT_FALSE(vm.isDoingRequest());
}

TEST_F(CategoryBookListTest, InactiveListsStoreResultsButCallNothing) {
  ZQSubCategoryChildVM vm(category(31), ZQSubCategoryChildVM::kTypeCategory);
  auto calls = run(vm, true, true);
  EXPECT_EQ(calls->successes + calls->failures, 0);
  EXPECT_EQ(vm.bookList().size(), 24);
  EXPECT_FALSE(vm.isDoingRequest());
}

TEST_F(CategoryBookListTest, HostileBatchRepliesGiveEmptyListsOrTheDefaultError) {
  ZQSubCategoryChildVM vm(category(33), ZQSubCategoryChildVM::kTypeCategory);
  vm.setActive(true);
  // The recommendations' line answers with wrong kinds; the list's line holds 2 books.
  answerNext(kBookListPath, R"({"status":0,"count":"many","ids":"x","list":{"id":"y"}})");
  auto calls = run(vm, true, true);
  EXPECT_EQ(calls->successes, 1);
  EXPECT_TRUE(vm.recommendList().isEmpty());
  EXPECT_EQ(vm.bookList().size(), 2);
  EXPECT_FALSE(vm.hasMoreData());
  // A batch answer that is not JSON fails, with an error, and keeps the list.
  answerNext(kGatewayPath, "not json");
  auto broken = run(vm, true, true);
  EXPECT_EQ(broken->failures, 1);
  EXPECT_TRUE(broken->error);
  EXPECT_EQ(vm.bookList().size(), 2);
}

TEST_F(CategoryBookListTest, PaidListsMergeWhenTheRowIsFullAndPageLikeCategoryLists) {
  setScreen(375, 667);
  ZQChargeZoneCategoryVM vm(category(6011));
  vm.setActive(true);
  run(vm, true, false);
  // 9 recommended + 20 listed, 2 shared: a row of 4, then 5 + 18 in the list.
  EXPECT_TRUE(hasParams(lastParams(kChargeListPath), {{"tId", 6011}, {"p", 1}, {"s", 20}, {"sort", 2}}));
  EXPECT_EQ(bookIds(vm.recommendList()), QList<qint64>({11, 12, 13, 14}));
  EXPECT_EQ(vm.bookList().size(), 23);
  EXPECT_EQ(bookIds(vm.bookList()).mid(0, 6), QList<qint64>({15, 16, 17, 18, 19, 601}));
  EXPECT_EQ(vm.curIndex(), 20);
  EXPECT_TRUE(vm.hasMoreData());
  EXPECT_EQ(vm.headerTitleInSection(0), "精品推荐");
  EXPECT_EQ(vm.cacheKey(), "ZQChargeZoneCategoryVM_id6011_sort2");
  run(vm, false, false);
  EXPECT_EQ(lastIds(kChargeListPath).left(12), R"(["619","620")");
  run(vm, false, false);
  run(vm, false, false);
  EXPECT_TRUE(hasParams(lastParams(kChargeListPath), {{"p", 2}}));

  // Ids are sent as a JSON array of texts.
  vm.requestBookListWithIds(QJsonArray{"11", "12"}, nullptr, nullptr);
  ASSERT_TRUE(idle());
  EXPECT_EQ(lastIds(kChargeListPath), R"(["11","12"])");

  // Fewer recommendations than a row: they head the list and section 0 is empty.
  setScreen(320, 568);
  answerNext(kChargeListPath, R"({"status":0,"ids":["11","12"],"list":[{"id":11},{"id":12}]})");
  ZQChargeZoneCategoryVM few(category(6012));
  few.setActive(true);
  run(few, true, true);
  EXPECT_EQ(few.recommendCount(), 3);
  EXPECT_EQ(few.numberOfRowInSection(0), 0);
  EXPECT_EQ(few.headerTitleInSection(0), "分类精品");
}

}  // namespace

}  // namespace category_book_list_test
