// The category tab's data: the group layouts of (n, s), the one gateway batch of three
// requests with its cache, and how categories split into groups and single tiles.
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "CategoryTestSupport.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQCategory.h"
#include "store/ui/categories/ZQCategoryOpenCellVM.h"
#include "store/ui/categories/ZQListenBarCategoryVM.h"

using namespace zq;
using namespace zq::test;

namespace {

// Checks the path from category replies to what the tab shows, in two layers. The plain tests
// build cell view models from made-up groups and compare their cells, which layout() turns into
// short texts. The fixture tests load ZQListenBarCategoryVM through the local service, where a
// queued reply replaces the usual one for the next request on its path, and compare the names of
// groups and tiles after idle(). The cache and the clock outlive a single view model within a
// test, so the order of loads, queued replies and clock steps decides the result.
std::shared_ptr<ZQBaseCategory> group(qint64 n, qint64 size) {
  auto g = std::make_shared<ZQCategory>();
  g->size = size;
  ZQList<ZQBaseCategory> subs;
  for (qint64 i = 0; i < n; ++i) subs.append(std::make_shared<ZQCategory>());
  g->subCategory = subs;
  return g;
}

// "c" sub-category, "_" blank, "T" toggle in a row, "R" toggle row; rows split by ",".
QString layout(const ZQCategoryOpenCellItems& cells) {
  QString out;
  for (int i = 0; i < cells.size(); ++i) {
    // A comma goes before cells 3, 6 and so on, where a new row of three begins: four
    // sub-categories read "c c c, c".
    if (i > 0) out += i % 3 == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
    // The cell type is used as an index into the four letters, so their order must match the
    // values of the type: 0 is a sub-category and 3 a toggle row.
    out += QString(QLatin1Char("c_TR"[cells.at(i)->type()]));
  }
  return out;
}

// A toggle appears when there are more sub-categories than the size. Closed, size 4 of 7 shows
// four, then a blank so that the toggle lands in the third column; size 3 of 5 fills its row, so
// the toggle takes the place of the third. Open, a remainder of 1 or 2 leaves room for the toggle
// in the last row, while 6 or 9 sub-categories fill their rows and the toggle gets a row of its
// own.
TEST(CategoryOpenCellVMTest, ListsAndHeightsFollowTheGroupSizeAndSubCategoryCount) {
  struct Case {
    qint64 n, s;
    QString closed, open;
    // In these cases the height is 40 for each row plus 30, with 110 as the least: four rows give
    // 190, but a single row gives 110 instead of 70. A toggle row counts as a row.
    double closedHeight, openHeight;
    // Building the view model writes to the group itself: a size of 9 over 4 sub-categories
    // becomes 4, while -4 is left as it was.
    qint64 sizeAfter;
  };
  const Case cases[] = {
      {5, 3, "c c T", "c c c, c c T", 110, 110, 3},
      {7, 4, "c c c, c _ T", "c c c, c c c, c _ T", 110, 150, 4},
      {6, 3, "c c T", "c c c, c c c, R", 110, 150, 3},
      {4, 4, "c c c, c _ _", "c c c, c _ _", 110, 110, 4},
      {4, 9, "c c c, c _ _", "c c c, c _ _", 110, 110, 4},  // the record is lowered
      {5, 1, "c _ T", "c c c, c c T", 110, 110, 1},
      {3, 3, "c c c", "c c c", 110, 110, 3},
      {9, 6, "c c c, c c T", "c c c, c c c, c c c, R", 110, 190, 6},
      {2, -4, "T", "c c T", 110, 110, -4},  // a negative size counts as 0
  };
  for (const Case& c : cases) {
    auto g = group(c.n, c.s);
    ZQCategoryOpenCellVM vm(g);
    EXPECT_EQ(vm.openType(), ZQCategoryOpenCellVM::kClosed);
    EXPECT_EQ(layout(vm.notOpenDataSource()), c.closed) << c.n << "/" << c.s;
    EXPECT_EQ(layout(vm.openDataSource()), c.open) << c.n << "/" << c.s;
    EXPECT_EQ(vm.notOpenHeight(), c.closedHeight) << c.n << "/" << c.s;
    EXPECT_EQ(vm.openHeight(), c.openHeight) << c.n << "/" << c.s;
    EXPECT_EQ(g->size, c.sizeAfter);
    EXPECT_EQ(layout(vm.dataSource()), c.closed);
    // Both lists are there while the group is closed; opening it changes which one dataSource()
    // returns.
    vm.setOpenType(ZQCategoryOpenCellVM::kOpen);
    EXPECT_EQ(layout(vm.dataSource()), c.open);
  }
  // Toggles carry the group; sub-category cells their sub-category; blanks nothing.
  auto g = group(7, 4);
  ZQCategoryOpenCellVM vm(g);
  EXPECT_EQ(vm.notOpenDataSource().last()->category(), g);
  EXPECT_EQ(vm.notOpenDataSource().first()->category(), g->subCategory->first());
  // The closed layout for 7 and 4 is "c c c, c _ T", so index 4 is the blank and the last cell the
  // toggle.
  EXPECT_EQ(vm.notOpenDataSource().at(4)->category(), nullptr);
}

TEST(CategoryOpenCellVMTest, HugeGroupsBuildEveryCell) {
  ZQCategoryOpenCellVM big(group(500, 3));
  EXPECT_EQ(big.openDataSource().size(), 501);  // 500 + (500 mod 3 = 2 → one toggle)
  // 501 cells fill 167 rows of three, which makes 6710.
  EXPECT_EQ(big.openHeight(), 40.0 * 167 + 30);
  // The largest possible size is lowered to 2 like any other that exceeds the count, so the cells
  // follow the two real sub-categories and there is no toggle.
  ZQCategoryOpenCellVM huge(group(2, std::numeric_limits<qint64>::max()));
  EXPECT_EQ(layout(huge.notOpenDataSource()), "c c _");
}

class CategoryTabDataTest : public CategoryTest {
 protected:
  // Two hot channel groups and a single channel.
  static QString hotReply(int redPoint = 1) {
    // The three entries go three different ways: the first becomes a group, the second has a size
    // but no "subList" and is dropped, and the third becomes a tile.
    const QJsonObject reply{
        {"status", 0},
        {"list", QJsonArray{QJsonObject{{"pt", 0}, {"name", "热门频道"}, {"size", 2},
                                        {"subList", QJsonArray{QJsonObject{{"pt", 1}, {"url", "3121"}, {"name", "新书"}, {"redPoint", redPoint}},
                                                               QJsonObject{{"pt", 8}, {"url", "30"}, {"name", "小说"}},
                                                               QJsonObject{{"pt", 5}, {"url", "32"}, {"name", "玄幻"}}}}},
                            QJsonObject{{"pt", 0}, {"name", "空组"}, {"size", 3}},
                            QJsonObject{{"pt", 8}, {"url", "40"}, {"name", "<b>文学</b>"}, {"size", 0}}}}};
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
  }
  // Groups are wrapped in cell view models, so the name is reached through category(); tiles are
  // the categories themselves.
  QStringList groupNames(const ZQListenBarCategoryVM& vm) {
    QStringList names;
    for (const auto& g : vm.categoriesNeedOpen()) names << g->category()->cName;
    return names;
  }
  QStringList singleNames(const ZQListenBarCategoryVM& vm) {
    QStringList names;
    for (const auto& c : vm.categoriesNotOpen()) names << c->cName;
    return names;
  }
};

TEST_F(CategoryTabDataTest, OneBatchOfThreeRequestsGivesGroupsAndTilesInCategoryOrder) {
  answerNext(kCategoryPath, hotReply());
  ZQListenBarCategoryVM vm;
  auto calls = std::make_shared<Calls>();
  load(vm, calls, false);
  ASSERT_TRUE(idle());
  EXPECT_EQ(calls->successes, 1);
  EXPECT_EQ(received(kGatewayPath).size(), 1);
  EXPECT_TRUE(hasParams(lastParams(kCategoryPath), {{"pt", 24}, {"open", 2}}));
  const QJsonArray bookTypes = received(kBookTypePath);
  // Programme and book categories are both asked on this path. With the hot channels that makes
  // three requests inside the single gateway call counted above.
  ASSERT_EQ(bookTypes.size(), 2);
  // Hot channels, programme categories, book categories; a group without sub-categories
  // is shown nowhere, a size-0 category is a tile.
  EXPECT_EQ(groupNames(vm), QStringList({"热门频道", "有声节目", "小说", "文学", "历史"}));
  // The markup in the first name comes through as plain characters, neither stripped nor
  // interpreted.
  EXPECT_EQ(singleNames(vm), QStringList({"<b>文学</b>", "相声评书", "教育培训", "商业财经", "健康养生", "外语"}));
  // The class shows which reply a group was built from, so this also pins the programme group to
  // second place, after the hot one.
  EXPECT_TRUE(std::dynamic_pointer_cast<ZQRadioCategory>(vm.categoriesNeedOpen().at(1)->category()));
  EXPECT_FALSE(std::dynamic_pointer_cast<ZQCategory>(vm.categoriesNeedOpen().at(0)->category()));
  // The reply is kept whole, and the programme categories' own reply on their key.
  EXPECT_TRUE(vm.getObjectFromCacheWithKey(vm.cacheKey()));
  EXPECT_EQ(vm.cacheKey(), ZQSimpleDBCache::buildCacheKeyWithSeed("ZQListenBarCategoryVM"));
  const auto programmes = vm.getObjectFromCacheWithKey(kProgramCategoriesCacheKey);
  ASSERT_TRUE(programmes);
  EXPECT_EQ(ZQRadioCategory::getRadioCategoryListWithDatasource(*programmes)->first()->cName, "有声节目");
}

TEST_F(CategoryTabDataTest, CacheFreshnessDecidesHowManySuccessesAndRequests) {
  {
    // This view model is gone after the block, so what the next one shows without a request must
    // come from the stored reply and not from memory.
    ZQListenBarCategoryVM first;
    auto calls = std::make_shared<Calls>();
    load(first, calls, false);
    ASSERT_TRUE(idle());
  }
  ASSERT_EQ(received(kGatewayPath).size(), 1);

  ZQListenBarCategoryVM fresh;
  auto calls = std::make_shared<Calls>();
  load(fresh, calls, false);
  EXPECT_EQ(calls->successes, 1);  // before the load returns
  ASSERT_TRUE(idle());
  EXPECT_EQ(calls->successes, 1);
  EXPECT_EQ(received(kGatewayPath).size(), 1);

  // Opened groups close again on every configure.
  fresh.categoriesNeedOpen().first()->setOpenType(ZQCategoryOpenCellVM::kOpen);
  // One second more than a day makes the stored reply stale. The load then succeeds twice, first
  // from the store and again after the refresh, at the cost of one more gateway call.
  clock->advance(86401 * 1000LL);
  auto stale = std::make_shared<Calls>();
  load(fresh, stale, false);
  ASSERT_TRUE(idle());
  EXPECT_EQ(stale->successes, 2);
  EXPECT_EQ(received(kGatewayPath).size(), 2);
  // The group was opened before this load; without that the check would prove nothing, since new
  // groups start closed.
  EXPECT_EQ(fresh.categoriesNeedOpen().first()->openType(), ZQCategoryOpenCellVM::kClosed);
}

TEST_F(CategoryTabDataTest, FailuresFallBackToTheCacheOrReportTheErrorKeepingTheLists) {
  ZQListenBarCategoryVM vm;
  failNext(kGatewayPath, "code=7");
  auto calls = std::make_shared<Calls>();
  // The last argument makes the load ignore the cache and send its request. Nothing has been
  // stored yet, so the failure has no reply to fall back on and is reported.
  load(vm, calls, true);
  ASSERT_TRUE(idle());
  EXPECT_EQ(calls->failures, 1);
  ASSERT_TRUE(calls->error);
  EXPECT_TRUE(vm.categoriesNeedOpen().isEmpty());

  // This success is what stores the reply that the later failure is answered from.
  auto ok = std::make_shared<Calls>();
  load(vm, ok, true);
  ASSERT_TRUE(idle());
  ASSERT_EQ(ok->successes, 1);
  const int groups = int(vm.categoriesNeedOpen().size());

  // With a stored reply (of any age) a failure is answered from it, without error.
  clock->advance(3 * 86400 * 1000LL);
  // Ignoring the cache applies to the start of a load; after a failure the stored reply is still
  // used, here one three days old.
  failNext(kGatewayPath, "code=7");
  auto fallback = std::make_shared<Calls>();
  load(vm, fallback, true);
  ASSERT_TRUE(idle());
  EXPECT_EQ(fallback->successes, 1);
  EXPECT_EQ(fallback->failures, 0);
  EXPECT_EQ(vm.categoriesNeedOpen().size(), groups);
}

TEST_F(CategoryTabDataTest, HostileRepliesCrashNothingAndAnEmptyOneClearsTheLists) {
  ZQListenBarCategoryVM vm;
  auto ok = std::make_shared<Calls>();
  load(vm, ok, true);
  ASSERT_TRUE(idle());
  ASSERT_FALSE(vm.categoriesNeedOpen().isEmpty());

  // "subList" of the wrong kind, huge and negative sizes, ids and names of any kind.
  answerNext(kCategoryPath, R"({"status":0,"list":[{"name":"坏组","size":5,"subList":"x"},)"
                            R"({"name":"大组","size":9223372036854775807,"subList":[{"name":"甲","url":"abc"}]},)"
                            R"({"name":"负数","size":-3,"subList":[{"name":"乙"}]},7,null]})");
  // One reply is queued for a path that is asked twice, so it meets the first request. The book
  // categories still get the usual reply, which is why 小说, 文学 and 历史 remain below while 有声节目 is
  // missing.
  answerNext(kBookTypePath, R"({"status":0,"list":{"id":"x"}})");  // the programme line
  auto hostile = std::make_shared<Calls>();
  load(vm, hostile, true);
  ASSERT_TRUE(idle());
  EXPECT_EQ(hostile->successes, 1);
  // 坏组 is left without sub-categories and is dropped, and the list entries 7 and null are skipped
  // without harming their neighbours.
  EXPECT_EQ(groupNames(vm), QStringList({"大组", "小说", "文学", "历史"}));
  // The huge size was lowered to the one sub-category the group really has.
  EXPECT_EQ(vm.categoriesNeedOpen().first()->category()->size, 1);
  // A negative size makes a tile, as 0 does, even though this entry has a sub-category.
  EXPECT_EQ(singleNames(vm).first(), "负数");

  // A reply without any category empties both lists and is not stored.
  const auto stored = vm.getObjectFromCacheWithKey(vm.cacheKey());
  answerNext(kGatewayPath, R"({"status":0,"list":[]})");
  auto empty = std::make_shared<Calls>();
  load(vm, empty, true);
  ASSERT_TRUE(idle());
  // An empty reply counts as a success and clears the lists, unlike a failed load, which keeps
  // what is there.
  EXPECT_EQ(empty->successes, 1);
  EXPECT_TRUE(vm.categoriesNeedOpen().isEmpty());
  EXPECT_TRUE(vm.categoriesNotOpen().isEmpty());
  // The stored reply was read just before the empty load, so finding it unchanged shows that a
  // later failure can still fall back on it.
  EXPECT_EQ(vm.getObjectFromCacheWithKey(vm.cacheKey()), stored);
}

}  // namespace
