// The recommend pages of a category and of the paid zone: the advertisement stage that
// always runs first, the page-data batch with its cache, the rows with the spacer rule,
// the counts that follow the screen, and the taps of the page.
#include <QJsonObject>
#include <gtest/gtest.h>

#include "CategoryTestSupport.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQBoutiqueBook.h"
#include "models/ZQCategory.h"
#include "models/ZQEntity.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "store/ui/categories/ZQLBSubCategoryVC.h"
#include "store/ui/categories/ZQSubCategoryRecommendVC.h"
#include "store/ui/categories/ZQSubCategoryRecommendVM.h"
#include "store/ui/categories/ZQSubCategoryVM.h"
#include "store/ui/home/ZQGroupCell.h"
#include "store/ui/home/ZQGroupCellItemModel.h"
#include "store/ui/home/ZQGroupCellItemView.h"
#include "store/ui/zones/ZQChargeZoneRecommendVM.h"

using namespace zq;
using namespace zq::test;

namespace recommend_pages_test {
namespace {

std::shared_ptr<ZQCategory> category(qint64 id) {
  auto c = std::make_shared<ZQCategory>();
  c->cId = id;
  c->cName = QStringLiteral("小说");
  return c;
}

// "kind" per row, sections split by "|".
QString rows(const ZQCellModelSections& sections) {
  QStringList out;
  for (const auto& section : sections) {
    QStringList kinds;
    for (const auto& row : section) kinds << QString::number(row->type());
    out << kinds.join(" ");
  }
  return out.join(" | ");
}

class RecommendPagesTest : public CategoryTest {
 protected:
  std::shared_ptr<Calls> loadPage(ZQCategoryRecommendPageVM& vm, bool ignoreCache, int successes = 1) {
    auto calls = std::make_shared<Calls>();
    load(vm, calls, ignoreCache);
    EXPECT_TRUE(spinUntil([&] { return calls->successes >= successes || calls->failures > 0; }));
    EXPECT_TRUE(idle());
    return calls;
  }
  // The order in which the advertisement list and the page batch reached the service.
  QStringList order() {
    QStringList seen;
    for (const auto& r : control(*service, QStringLiteral("/_test/received"))["list"].toArray()) {
      const QString path = r.toObject()["path"].toString();
      if (path == kAdListPath) seen << "ads";
      else if (path == kGatewayPath) seen << "batch";
    }
    return seen;
  }
};

TEST_F(RecommendPagesTest, CategoryPageBuildsBannersPicksGroupAndSections) {
  setScreen(375, 667);
  ZQSubCategoryRecommendVM vm(category(30));
  vm.setActive(true);
  EXPECT_EQ(loadPage(vm, false)->successes, 1);
  EXPECT_TRUE(hasParams(lastParams(kBannerPath), {{"type", 14}, {"id", 30}}));
  EXPECT_TRUE(hasParams(lastParams(kGroupListPath), {{"type", 3}, {"id", 30}}));
  EXPECT_TRUE(hasParams(lastParams(kAdListPath), {{"type", 5}, {"pageSize", 100}, {"pageNum", 1}, {"targetId", 30}}));
  const QJsonArray types = received(kRecommendTypesPath);
  ASSERT_EQ(types.size(), 2);
  // Only the first section of the "type" 7 reply becomes the picks; only the first group.
  EXPECT_EQ(vm.recommendBookList().size(), 8);
  ASSERT_TRUE(vm.recommendGroup());
  EXPECT_EQ(vm.recommendGroup()->groupId, 501);
  // Banners merged with the one ad whose window holds the virtual now, by sort.
  QStringList banners;
  for (const auto& b : vm.bannerList()) banners << b->et_name;
  EXPECT_EQ(banners, QStringList({"分类广告", "都市新书", "外链活动"}));
  // A spacer leads because there are banners.
  EXPECT_EQ(rows(vm.cellModels()), "6 0 3 6 | 5 6 | 1 3 6 | 1 3 6");
  EXPECT_EQ(vm.cacheKey(), "ZQSubCategoryRecommendVM_category30");
}

TEST_F(RecommendPagesTest, SpacerLeadsTheFirstSectionExactlyWhenThereIsABanner) {
  struct Case {
    const char* banners;
    const char* picks;
    const char* groups;
    QString expected;
  };
  const char* noList = R"({"status":0,"list":[]})";
  const char* someBanners = R"({"status":0,"list":[{"url":"1","name":"横幅","publishType":0,"sort":1}]})";
  const Case cases[] = {
      {noList, nullptr, nullptr, "0 3 6 | 5 6 | 1 3 6 | 1 3 6"},       // no banners, picks: spacer removed
      {someBanners, noList, nullptr, "6 5 6 | 1 3 6 | 1 3 6"},          // banners, no picks: spacer inserted
      {noList, noList, noList, "1 3 6 | 1 3 6"},
  };
  for (const Case& c : cases) {
    ZQSubCategoryRecommendVM vm(category(30));
    vm.setActive(true);
    answerNext(kAdListPath, noList);
    answerNext(kBannerPath, QString::fromUtf8(c.banners));
    if (c.picks) answerNext(kRecommendTypesPath, QString::fromUtf8(c.picks));
    if (c.groups) answerNext(kGroupListPath, QString::fromUtf8(c.groups));
    loadPage(vm, true);
    EXPECT_EQ(rows(vm.cellModels()), c.expected) << c.expected.toStdString();
  }
}

TEST_F(RecommendPagesTest, AdvertisementStageRunsFirstAndAStaleListHoldsBackEvenCachedData) {
  ZQSubCategoryRecommendVM first(category(30));
  first.setActive(true);
  loadPage(first, false);
  EXPECT_EQ(order(), QStringList({"ads", "batch"}));

  // Both fresh: no request, one success before the load returns.
  ZQSubCategoryRecommendVM fresh(category(30));
  auto calls = std::make_shared<Calls>();
  load(fresh, calls, false);
  EXPECT_EQ(calls->successes, 1);
  ASSERT_TRUE(idle());
  EXPECT_EQ(order().size(), 2);

  // The ad list (4 hours) is stale, the page data (1 day) is not: the stored page waits
  // for the ad request, then comes alone.
  clock->advance(14401 * 1000LL);
  ZQSubCategoryRecommendVM staleAds(category(30));
  auto waiting = std::make_shared<Calls>();
  load(staleAds, waiting, false);
  EXPECT_EQ(waiting->successes, 0);
  ASSERT_TRUE(idle());
  EXPECT_EQ(waiting->successes, 1);
  EXPECT_EQ(order(), QStringList({"ads", "batch", "ads"}));

  // A failing ad request never fails the page.
  clock->advance(86401 * 1000LL);
  failNext(kAdListPath, "code=7");
  ZQSubCategoryRecommendVM stale(category(30));
  stale.setActive(true);
  auto twice = loadPage(stale, false, 2);
  EXPECT_EQ(twice->successes, 2);
  EXPECT_EQ(twice->failures, 0);
  EXPECT_EQ(order(), QStringList({"ads", "batch", "ads", "ads", "batch"}));
}

TEST_F(RecommendPagesTest, SectionCountFollowsTheScreenHeight) {
  for (double height : {568.0, 667.0, 736.0, 812.0}) {
    setScreen(375, height);
    ZQSubCategoryRecommendVM vm(category(30));
    vm.setActive(true);
    loadPage(vm, true);
    EXPECT_TRUE(hasParams(lastParams(kRecommendTypesPath), {{"type", 2}, {"size", height == 667 || height == 736 ? 4 : 3}}))
        << height;
  }
}

TEST_F(RecommendPagesTest, PaidZonePageKeepsFullRowsOnlyAndShowsNoAds) {
  struct Case {
    double width;
    qint64 rc;
    QString rows;
  };
  // Three premium picks fill a row of 3, not of 4; the second section's 3 entities too.
  const Case cases[] = {{375, 4, "6 1 3 6"}, {320, 3, "6 2 3 6 | 1 3 6 | 1 3 6"}};
  for (const Case& c : cases) {
    setScreen(c.width, 667);
    auto root = category(6000);
    ZQChargeZoneRecommendVM vm(root);
    vm.setActive(true);
    loadPage(vm, true);
    EXPECT_EQ(vm.recommendCount(), c.rc);
    EXPECT_TRUE(hasParams(lastParams(kBannerPath), {{"type", 15}, {"id", 6000}}));
    EXPECT_TRUE(hasParams(lastParams(kBoutiquePath), {{"dsize", c.rc}, {"p", 1}}));
    EXPECT_TRUE(hasParams(lastParams(kRecommendTypesPath), {{"type", 8}, {"typeId", 6000}, {"size", c.rc}}));
    EXPECT_EQ(rows(vm.cellModels()), c.rows) << c.width;
    EXPECT_EQ(vm.bannerList().size(), 1);  // the ad list is stored, never shown
    EXPECT_EQ(vm.recommendGroup(), nullptr);
    EXPECT_EQ(vm.cacheKey(), "ZQChargeZoneRecommendVM_charge_category6000");
  }
}

class RecommendPageUiTest : public CategoryTest {};

TEST_F(RecommendPageUiTest, TapsOnBooksEntitiesAndPicksOpenTheBookAndProgrammesNothing) {
  setScreen(375, 667);
  auto* model = new ZQSubCategoryVM([] {
    auto c = category(30);
    auto sub = std::make_shared<ZQCategory>();
    sub->cId = 31;
    sub->level = 1;
    sub->cName = QStringLiteral("都市言情");
    c->subCategory = ZQList<ZQBaseCategory>{sub};
    return c;
  }());
  auto* screen = new ZQLBSubCategoryVC(model);
  ui::NavigationController* nav = showPushed(screen);
  ZQSubCategoryRecommendVC* page = nullptr;
  ASSERT_TRUE(spinUntil([&] {
    for (ui::ViewController* child : screen->childViewControllers())
      if ((page = qobject_cast<ZQSubCategoryRecommendVC*>(child))) return page->pageViewModel() && !page->pageViewModel()->cellModels().isEmpty();
    return false;
  }));
  ASSERT_TRUE(idle());

  const auto tapItem = [&](std::shared_ptr<ZQBaseModel> source) {
    ZQGroupCellItemView item;
    item.setItemModel(std::make_shared<ZQGroupCellItemModel>(std::move(source)));
    const qsizetype before = nav->viewControllers().size();
    page->ZQGroupCellDidSelectItem(nullptr, &item);
    driver->settle();
    auto* top = qobject_cast<ZQBBookDetailVC*>(nav->topViewController());
    const bool pushed = nav->viewControllers().size() == before + 1 && top;
    if (pushed) nav->popViewController(false);
    driver->settle();
    return pushed;
  };
  auto book = std::make_shared<ZQBookDetail>();
  book->bId = 3101;
  EXPECT_TRUE(tapItem(book));
  auto entity = std::make_shared<ZQEntity>();
  entity->et_type = 0;
  entity->et_id = QStringLiteral("3102");
  EXPECT_TRUE(tapItem(entity));
  auto pick = std::make_shared<ZQBoutiqueBook>();
  pick->bookId = 3103;
  EXPECT_TRUE(tapItem(pick));
  auto programme = std::make_shared<ZQEntity>();
  programme->et_type = 2;
  programme->et_id = QStringLiteral("9");
  EXPECT_FALSE(tapItem(programme));

  // The listener-group row opens the group's screen on the parent's stack.
  const auto& sections = page->pageViewModel()->cellModels();
  for (int s = 0; s < sections.size(); ++s)
    for (int r = 0; r < sections.at(s).size(); ++r)
      if (sections.at(s).at(r)->type() == ZQCategoryRecommendPageVM::kGroup)
        page->didSelectRowAtIndexPath(page->tableView(), ui::IndexPath{s, r});
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQListenerGroupTopVC*>(nav->topViewController()));
}

}  // namespace

}  // namespace recommend_pages_test
