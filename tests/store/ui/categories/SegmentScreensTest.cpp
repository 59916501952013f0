// The category segment screen and the zones: the page sets for each way in (from the
// category page, router types 5, 8, 20 and 28, the paid zone's 34 and 35, the
// organisation zone's 25 and 26), their caches, and the screen's banner and "more"
// handling with its statistics and segment tracking.
#include <QJsonObject>
#include <gtest/gtest.h>

#include "CategoryTestSupport.h"
#include "app/ui/ZQPushVCManager.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQCategory.h"
#include "models/ZQEntity.h"
#include "models/ZQLaunchAd.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQSegmentBar.h"
#include "store/ui/ZQChargeZoneVC.h"
#include "store/ui/ZQChargeZoneVM.h"
#include "store/ui/ZQCopyrightZoneVM.h"
#include "store/ui/categories/ZQLBSubCategoryVC.h"
#include "store/ui/categories/ZQSubCategoryChildVM.h"
#include "store/ui/categories/ZQSubCategoryRecommendVM.h"
#include "store/ui/categories/ZQSubCategoryVM.h"
#include "store/ui/zones/ZQChargeZoneCategoryVM.h"
#include "store/ui/zones/ZQChargeZoneRecommendVM.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/banners/ZQCycleView.h"

using namespace zq;
using namespace zq::test;

namespace segment_screens_test {
namespace {

std::shared_ptr<ZQCategory> category(qint64 id, qint64 type, qint64 level, const QString& name = QString()) {
  auto c = std::make_shared<ZQCategory>();
  c->cId = id;
  c->cType = type;
  c->level = level;
  c->cName = name;
  return c;
}

std::shared_ptr<ZQCategory> novelWithSubs() {
  auto c = category(30, 0, 0, QStringLiteral("小说"));
  ZQList<ZQBaseCategory> subs;
  for (qint64 id : {31, 32, 33}) {
    auto s = category(id, 0, 1, QStringLiteral("子%1").arg(id));
    subs.append(s);
  }
  c->subCategory = subs;
  return c;
}

QStringList pageKinds(const ZQSegBarBaseVM& vm) {
  QStringList kinds;
  for (ZQSegBarBaseChildVM* page : vm.viewModels()) kinds << page->viewModelClassName() + ":" + page->segmentName();
  return kinds;
}

class SegmentScreensTest : public CategoryTest {};

TEST_F(SegmentScreensTest, CategoryPagesForEachWayIn) {
  // From the category page: recommend page + one list per sub-category, no request.
  ZQSubCategoryVM fromTab(novelWithSubs());
  EXPECT_EQ(pageKinds(fromTab), QStringList({"ZQSubCategoryRecommendVM:推荐", "ZQSubCategoryChildVM:子31",
                                             "ZQSubCategoryChildVM:子32", "ZQSubCategoryChildVM:子33"}));
  EXPECT_EQ(fromTab.titleName(), "小说");
  EXPECT_EQ(fromTab.getTabIndexWithCategoryId(31), 1);
  EXPECT_EQ(fromTab.getTabIndexWithCategoryId(99), 0);
  EXPECT_EQ(fromTab.reuseIdForIndex(0), "SubCategoryRecommendVC");
  EXPECT_EQ(fromTab.reuseIdForIndex(2), "SubCategoryChildVC");
  EXPECT_EQ(fromTab.allReuseId(), QStringList({"SubCategoryChildVC", "SubCategoryRecommendVC"}));

  // Types 20 and 28: a top category of type 1 without sub-categories is one list page.
  ZQSubCategoryVM single(category(28, 1, 0, QStringLiteral("有声书")));
  EXPECT_EQ(pageKinds(single), QStringList({"ZQSubCategoryChildVM:有声书"}));
  EXPECT_EQ(single.reuseIdForIndex(0), "SubCategoryChildVC");

  // Type 8 (id only): no pages until the "fid" reply.
  ZQSubCategoryVM byFid(category(30, 0, 0));
  EXPECT_TRUE(byFid.viewModels().isEmpty());
  auto calls = std::make_shared<Calls>();
  load(byFid, calls);
  ASSERT_TRUE(idle());
  EXPECT_EQ(calls->successes, 1);
  EXPECT_TRUE(hasParams(lastParams(kBookTypePath), {{"fid", 30}, {"open", 2}}));
  EXPECT_EQ(byFid.viewModels().size(), 6);
  EXPECT_EQ(byFid.selectIndex(), 0);
  EXPECT_EQ(byFid.titleName(), "小说");

  // Type 5 (a sub-category id): empty title, the parent's pages by "sid", its page chosen.
  ZQSubCategoryVM bySid(category(32, 1, 1));
  EXPECT_EQ(bySid.titleName(), "");
  auto sid = std::make_shared<Calls>();
  load(bySid, sid);
  ASSERT_TRUE(idle());
  EXPECT_TRUE(hasParams(lastParams(kBookTypePath), {{"sid", 32}, {"open", 2}}));
  EXPECT_EQ(bySid.titleName(), "小说");
  EXPECT_EQ(bySid.selectIndex(), 2);
  EXPECT_EQ(bySid.originCategory()->cId, 32);
  EXPECT_EQ(bySid.cacheKey(), "ZQSubCategoryVM_category32");
  // Within a day the same id is served from its own cache entry, without a request.
  const qsizetype sent = received(kBookTypePath).size();
  ZQSubCategoryVM again(category(32, 1, 1));
  auto cached = std::make_shared<Calls>();
  load(again, cached);
  EXPECT_EQ(cached->successes, 1);
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(kBookTypePath).size(), sent);
  EXPECT_EQ(again.selectIndex(), 2);
}

TEST_F(SegmentScreensTest, CategoryRepliesWithOtherThanOneCategoryFail) {
  for (const char* reply : {R"({"status":0,"list":[{"id":30,"name":"甲"},{"id":40,"name":"乙"}]})",
                            R"({"status":0,"list":[]})", R"({"status":0})"}) {
    answerNext(kBookTypePath, QString::fromUtf8(reply));
    ZQSubCategoryVM vm(category(77, 0, 0));
    auto calls = std::make_shared<Calls>();
    load(vm, calls);
    ASSERT_TRUE(idle());
    EXPECT_EQ(calls->failures, 1) << reply;
    ASSERT_TRUE(calls->error);
    EXPECT_EQ(calls->error->errorMessage(), "无法连接服务器，请检查您的网络设置！");
    EXPECT_TRUE(vm.viewModels().isEmpty());
  }
  // A stale entry answers a failed request with its pages.
  ZQSubCategoryVM first(category(30, 0, 0));
  load(first, std::make_shared<Calls>());
  ASSERT_TRUE(idle());
  clock->advance(86401 * 1000LL);
  failNext(kBookTypePath, "code=7");
  ZQSubCategoryVM stale(category(30, 0, 0));
  auto calls = std::make_shared<Calls>();
  load(stale, calls);
  ASSERT_TRUE(idle());
  EXPECT_EQ(calls->successes, 1);
  EXPECT_EQ(calls->failures, 0);
  EXPECT_EQ(stale.viewModels().size(), 6);
}

TEST_F(SegmentScreensTest, PaidZoneLoadsItsSubCategoriesAndTurnsIntoTheRoot) {
  auto root = std::make_shared<ZQChargeCategory>();
  root->cId = 6000;
  ZQChargeZoneVM whole(root);
  EXPECT_TRUE(whole.viewModels().isEmpty());
  EXPECT_EQ(whole.reuseIdForIndex(0), "ChargeZoneCategoryVC");
  load(whole, std::make_shared<Calls>());
  ASSERT_TRUE(idle());
  EXPECT_TRUE(hasParams(lastParams(kBookTypePath), {{"fid", 6000}, {"open", 3}}));
  EXPECT_EQ(pageKinds(whole), QStringList({"ZQChargeZoneRecommendVM:推荐", "ZQChargeZoneCategoryVM:付费小说",
                                           "ZQChargeZoneCategoryVM:付费评书", "ZQChargeZoneCategoryVM:付费相声"}));
  EXPECT_EQ(whole.selectIndex(), 0);
  EXPECT_EQ(whole.reuseIdForIndex(0), "ChargeZoneRecommendVC");
  EXPECT_EQ(whole.titleName(), "付费精品");
  EXPECT_EQ(whole.getTabIndexWithCategoryId(9), 0);

  // Type 35 with 6012 and a fresh entry from the visit above: no request.
  const qsizetype sent = received(kBookTypePath).size();
  auto sub = std::make_shared<ZQChargeCategory>();
  sub->cId = 6012;
  sub->cType = 1;
  sub->level = 1;
  ZQChargeZoneVM one(sub);
  auto calls = std::make_shared<Calls>();
  load(one, calls);
  EXPECT_EQ(calls->successes, 1);
  EXPECT_EQ(received(kBookTypePath).size(), sent);
  EXPECT_EQ(one.selectIndex(), 2);
  EXPECT_EQ(sub->cId, 6000);
  EXPECT_EQ(sub->level, 0);
  EXPECT_EQ(sub->cType, 0);

  // Type 35 with an empty cache asks by "sid" with "open" 2.
  ZQSimpleDBCache::shareSimpleDBCache().deleteCacheWithKey(whole.cacheKey());
  auto other = std::make_shared<ZQChargeCategory>();
  other->cId = 6012;
  other->cType = 1;
  other->level = 1;
  ZQChargeZoneVM bySid(other);
  load(bySid, std::make_shared<Calls>());
  ASSERT_TRUE(idle());
  EXPECT_TRUE(hasParams(lastParams(kBookTypePath), {{"sid", 6012}, {"open", 2}}));
  EXPECT_EQ(bySid.selectIndex(), 2);
  EXPECT_EQ(other->cId, 6000);

  // Stale entry and a failing request: the stored pages, reported as success.
  clock->advance(86401 * 1000LL);
  failNext(kBookTypePath, "code=7");
  auto again = std::make_shared<ZQChargeCategory>();
  again->cId = 6000;
  ZQChargeZoneVM stale(again);
  auto staleCalls = std::make_shared<Calls>();
  load(stale, staleCalls);
  ASSERT_TRUE(idle());
  EXPECT_EQ(staleCalls->successes, 1);
  EXPECT_EQ(stale.viewModels().size(), 4);
}

TEST_F(SegmentScreensTest, OrganisationZoneOpensOnTheOrganisationOfTheUrl) {
  struct Case {
    qint64 pt;
    QString url;
    qint64 index;
  };
  const Case cases[] = {{25, "", 0}, {26, "703", 2}, {26, "999", 0}};
  for (const Case& c : cases) {
    auto entry = std::make_shared<ZQBaseCategory>();
    entry->pt = c.pt;
    entry->url = c.url;
    ZQCopyrightZoneVM vm(entry);
    EXPECT_TRUE(vm.viewModels().isEmpty());
    auto calls = std::make_shared<Calls>();
    load(vm, calls);
    ASSERT_TRUE(idle());
    EXPECT_EQ(calls->successes, 1);
    EXPECT_EQ(pageKinds(vm), QStringList({"ZQSubCategoryChildVM:星河出版社", "ZQSubCategoryChildVM:青禾文化",
                                          "ZQSubCategoryChildVM:海潮有声"}));
    EXPECT_EQ(vm.selectIndex(), c.index) << c.pt << c.url.toStdString();
    EXPECT_EQ(static_cast<ZQSubCategoryChildVM*>(vm.viewModels().first())->vmType(), 1u);
    EXPECT_EQ(vm.reuseIdForIndex(1), "CopyrighZoneChildVC");
  }
  // Only the first visit asked: later ones were served by the fresh entry.
  EXPECT_EQ(received(kCategoryPath).size(), 1);
  EXPECT_TRUE(hasParams(lastParams(kCategoryPath), {{"pt", 25}, {"open", 2}}));

  // A stale entry with a failing request: the stored organisations, as a success.
  clock->advance(86401 * 1000LL);
  failNext(kCategoryPath, "code=7");
  auto entry = std::make_shared<ZQBaseCategory>();
  entry->pt = 25;
  ZQCopyrightZoneVM stale(entry);
  auto calls = std::make_shared<Calls>();
  load(stale, calls);
  ASSERT_TRUE(idle());
  EXPECT_EQ(calls->successes, 1);
  EXPECT_EQ(stale.viewModels().size(), 3);
  EXPECT_EQ(received(kCategoryPath).size(), 2);
}

class SegmentScreenUiTest : public CategoryTest {
 protected:
  void SetUp() override {
    CategoryTest::SetUp();
    analytics = std::make_shared<FakeAnalytics>();
    ServiceRegistry::install<Analytics>(analytics);
    ZQPushVCManager::setRecording(true);
    ZQPushVCManager::clearRecord();
  }
  void TearDown() override {
    ZQPushVCManager::setRecording(false);
    ServiceRegistry::install<Analytics>(std::shared_ptr<Analytics>());
    CategoryTest::TearDown();
  }
  // The ad statistics the log host received: "id/op".
  QStringList adRecords() const {
    QStringList out;
    for (const auto& r : received(QStringLiteral("/upload/clickAdvert"))) {
      const QJsonObject form = r.toObject()["form"].toObject();
      if (form["id"].toString() == "951") out << form["id"].toString() + "/" + form["op"].toString();
    }
    return out;
  }
  std::shared_ptr<FakeAnalytics> analytics;
};

TEST_F(SegmentScreenUiTest, PagesBannersMoreAndTracking) {
  auto* model = new ZQSubCategoryVM(novelWithSubs());
  auto* screen = new ZQLBSubCategoryVC(model);
  showPushed(screen);
  EXPECT_EQ(received(kBookTypePath).size(), 0);
  ASSERT_TRUE(screen->hasSegmentBar());
  EXPECT_EQ(screen->segmentBar()->selectIndex(), 0);
  EXPECT_EQ(screen->category()->cName, "小说");

  // "More" of a section selects the sub-category's page, and the selection is tracked.
  ZQUserTrackManager::shareUserTrackManager().cleanTrack();
  screen->selectRecommendMoreWithCategoryId(32);
  driver->settle();
  EXPECT_EQ(screen->selectIndex(), 2);
  EXPECT_TRUE(ZQUserTrackManager::shareUserTrackManager().originalTrackString().contains("s2|"))
      << ZQUserTrackManager::shareUserTrackManager().originalTrackString().toStdString();
  EXPECT_TRUE(ZQUserTrackManager::shareUserTrackManager().originalTrackString().contains("|32"));
  screen->selectRecommendMoreWithCategoryId(12345);
  EXPECT_EQ(screen->selectIndex(), 0);

  // Banner taps: with an attached ad, the click statistic and analytics type 0; a plain
  // outside link, type 1 and the mission task at the service.
  auto* cycle = new ZQCycleView(QRectF(0, 0, 375, 174));
  auto withAd = std::make_shared<ZQEntity>();
  withAd->et_type = 1;
  withAd->et_id = QStringLiteral("3121");
  withAd->et_attatchAd = std::make_shared<ZQLaunchAd>();
  withAd->et_attatchAd->adName = QStringLiteral("分类广告");
  withAd->et_attatchAd->adId = QStringLiteral("951");
  auto link = std::make_shared<ZQEntity>();
  link->et_type = 7;
  link->et_id = QStringLiteral("http://127.0.0.1/landing");
  cycle->setImagesInfoArray({withAd, link});
  screen->didSelectView(cycle, 0);
  screen->didSelectView(cycle, 1);
  screen->didSelectView(cycle, 2);   // outside the list: nothing
  screen->didSelectView(cycle, -1);  // nothing
  ASSERT_TRUE(idle());
  const auto routed = ZQPushVCManager::record();
  ASSERT_GE(routed.size(), 2);
  EXPECT_EQ(routed.at(0).statisticsType, 0u);
  EXPECT_EQ(routed.at(0).entity->et_umCountName, "小说");
  EXPECT_EQ(routed.at(1).statisticsType, 1u);
  EXPECT_EQ(routed.size(), 2);
  EXPECT_EQ(received(QStringLiteral("/zzharu/integral/taskEvent.action")).size(), 1);
  EXPECT_EQ(adRecords(), QStringList({"951/1"}));  // one click (op 1) of the attached ad

  // Page changes record an ad show (op 3) only while the application is active.
  Application::shared().resignActive();
  screen->cycleViewDidChangedCurrentIndex(cycle, 0);
  ASSERT_TRUE(idle());
  EXPECT_EQ(adRecords(), QStringList({"951/1"}));
  Application::shared().becomeActive();
  screen->cycleViewDidChangedCurrentIndex(cycle, 0);
  screen->cycleViewDidChangedCurrentIndex(cycle, 1);  // no ad: nothing
  ASSERT_TRUE(idle());
  EXPECT_EQ(adRecords(), QStringList({"951/1", "951/3"}));
  delete cycle;
}

}  // namespace

}  // namespace segment_screens_test
