// The radio category screen and its pages: the three ways in with their selected page,
// the programme-category cache (any age; an entry without categories is a miss), the
// page's batch and its day-long cache, next pages that stay with the kind they were
// asked for, the hot/new switch, the announcer strip and the no-network tips.
#include <QJsonObject>
#include <gtest/gtest.h>

#include "CategoryTestSupport.h"
#include "platform/net/NetworkInfo.h"
#include "RadioTestSupport.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQCategory.h"
#include "models/ZQProgramme.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "social/ui/announcers/ZQAnnouncerView.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "store/ui/categories/ZQListenBarCategoryVM.h"
#include "store/ui/categories/ZQSubRadioCategoryChildVC.h"
#include "store/ui/categories/ZQSubRadioCategoryChildVM.h"
#include "store/ui/categories/ZQSubRadioCategoryVC.h"
#include "store/ui/categories/ZQSubRadioCategoryVM.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

using namespace zq;
using namespace zq::test;

namespace {

std::shared_ptr<ZQRadioCategory> radio(qint64 id, const QString& name = QString()) {
  auto c = std::make_shared<ZQRadioCategory>();
  c->cId = id;
  c->cName = name.isEmpty() ? QStringLiteral("电台%1").arg(id) : name;
  return c;
}

// Consecutive ids from `first`: radios(1001, 5) gives 1001 to 1005, each with its default name.
ZQList<ZQRadioCategory> radios(qint64 first, int count) {
  ZQList<ZQRadioCategory> list;
  for (int i = 0; i < count; ++i) list.append(radio(first + i));
  return list;
}

// A cache entry has the same shape as the service's reply, so the reply helper builds both.
QString cacheEntryOf(const QJsonArray& list) { return replyWithList(list); }

class RadioCategoryScreenTest : public CategoryTest {
 protected:
  // Writes under the key the view model reads, so a test can plant an entry without a request. The
  // body must be a JSON object, but its list may be malformed.
  void storeCategories(const QString& body) {
    ObjectCache cache;
    cache.cacheDataWithJsonObject(QJsonDocument::fromJson(body.toUtf8()).object(), kProgramCategoriesCacheKey);
  }
  // The counters are shared with the callbacks, so they stay valid even if a reply comes late.
  std::shared_ptr<Calls> loadScreenData(ZQSubRadioCategoryVM& vm) {
    auto calls = std::make_shared<Calls>();
    load(vm, calls);
    EXPECT_TRUE(idle());
    return calls;
  }
  // A page of its own for the category, pushed and loaded.
  ZQSubRadioCategoryChildVC* openPage(qint64 categoryId = 1001) {
    auto* page = new ZQSubRadioCategoryChildVC(radio(categoryId, QStringLiteral("音乐")));
    showPushed(page);
    EXPECT_TRUE(idle());
    driver->settle();
    return page;
  }
};

TEST_F(RadioCategoryScreenTest, EachWayInSelectsItsPage) {
  // Categories given with index 2: the third page, no cache read and no request.
  ZQSubRadioCategoryVM given(radios(1001, 5), 2);
  EXPECT_EQ(given.viewModels().size(), 5);
  EXPECT_EQ(given.selectIndex(), 2);
  EXPECT_EQ(given.titleName(), QStringLiteral("主播电台"));
  EXPECT_EQ(given.reuseIdForIndex(3), QStringLiteral("kSubRadioCategoryChildVCReuseId"));
  EXPECT_EQ(given.allReuseId(), QStringList({"kSubRadioCategoryChildVCReuseId"}));
  EXPECT_EQ(given.viewModels().at(1)->segmentName(), QStringLiteral("电台1002"));
  auto* screen = new ZQSubRadioCategoryVC(new ZQSubRadioCategoryVM(radios(1001, 5), 2));
  showPushed(screen);
  ASSERT_TRUE(idle());
  EXPECT_EQ(screen->selectIndex(), 2);
  // Categories handed over by the caller need no list from the service.
  EXPECT_EQ(received(kBookTypePath).size(), 0);

  // The router: the fixture's list holds 1001 and 1002.
  struct Case {
    const char* name;
    qint64 id;
    qint64 index;
    bool becomesListElement;
  };
  for (const Case& c : {Case{"id in the list", 1002, 1, true}, Case{"id not in the list", 99, 0, false}}) {
    SCOPED_TRACE(c.name);
    auto routed = radio(c.id);
    ZQSubRadioCategoryVM vm(routed);
    // A routed view model knows one category and has no pages until its load has brought the list.
    EXPECT_TRUE(vm.viewModels().isEmpty());
    const auto calls = loadScreenData(vm);
    EXPECT_EQ(calls->successes, 1);
    EXPECT_EQ(vm.categories().size(), 2);
    EXPECT_EQ(vm.viewModels().size(), 2);
    EXPECT_EQ(vm.selectIndex(), c.index);
    // Pointers are compared, not ids. For 1002 the selection becomes the list's own element at
    // index 1; for 99 the index falls back to 0 while the selection stays the routed object.
    EXPECT_EQ(vm.selectCategory() == vm.categories().at(int(c.index)), c.becomesListElement);
    if (!c.becomesListElement) {
      EXPECT_EQ(vm.selectCategory(), routed);
    }
  }
}

TEST_F(RadioCategoryScreenTest, TheCategoryCacheAnswersAtAnyAgeUnlessItHoldsNoCategories) {
  struct Case {
    const char* name;
    QString entry;  // empty: none stored
    qint64 ageSeconds;
    int requests;
    int pages;
  };
  // The page count tells where the list came from: the planted entry has 4 categories, the
  // service's reply 2.
  const Case cases[] = {
      {"no entry", QString(), 0, 1, 2},
      {"an entry 10 days old", cacheEntryOf(radioCategories(2001, 4)), 864000, 0, 4},
      {"an entry with an empty list", cacheEntryOf({}), 0, 1, 2},
      {"an entry whose list is not an array", QStringLiteral(R"({"status":0,"list":"x"})"), 0, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Storing a null value removes what the previous case left, since a successful request stores
    // an entry of its own.
    ObjectCache().cacheDataWithJsonObject(QJsonValue(), kProgramCategoriesCacheKey);
    if (!c.entry.isEmpty()) storeCategories(c.entry);
    // The clock moves after the entry is stored, so the entry is what ages.
    clock->advance(c.ageSeconds * 1000);
    // Request counts run on through the whole test, so each case looks at the difference.
    const auto before = received(kBookTypePath).size();
    ZQSubRadioCategoryVM vm(radio(0));
    const auto calls = loadScreenData(vm);
    EXPECT_EQ(calls->successes, 1);
    EXPECT_EQ(received(kBookTypePath).size() - before, c.requests);
    EXPECT_EQ(vm.viewModels().size(), c.pages);
  }
  // A successful request replaced the entry: the next router entry asks nothing.
  const auto before = received(kBookTypePath).size();
  ZQSubRadioCategoryVM next(radio(1001));
  loadScreenData(next);
  // The last case planted an unusable entry and had to ask the service. That reply now answers
  // from the cache, with its 2 categories.
  EXPECT_EQ(received(kBookTypePath).size(), before);
  EXPECT_EQ(next.viewModels().size(), 2);
}

TEST_F(RadioCategoryScreenTest, WithoutNetworkTheRouterEntryFailsAndCachesNothing) {
  network->setDetail(0);
  failNext(kBookTypePath, "code=7");
  auto* screen = new ZQSubRadioCategoryVC(new ZQSubRadioCategoryVM(radio(1001)));
  showPushed(screen);
  ASSERT_TRUE(idle());
  driver->settle();
  EXPECT_TRUE(screen->viewModel()->viewModels().isEmpty());
  // A failed load must leave no entry, or later screens would be served from it at any age.
  EXPECT_FALSE(ObjectCache().getObjectFromCacheWithKey(kProgramCategoriesCacheKey));
  EXPECT_TRUE(driver->findByText(QStringLiteral("无可用网络，请检查您的网络!")));
}

TEST_F(RadioCategoryScreenTest, PageBatchIsCachedPerCategoryForADay) {
  ZQSubRadioCategoryChildVM vm(radio(1001));
  // Without this the load would fill the lists but call neither block, as the end of this test
  // shows.
  vm.setActive(true);
  EXPECT_EQ(vm.cacheKey(), QStringLiteral("ZQSubRadioCategoryChildVM_categoryId1001"));
  auto calls = std::make_shared<Calls>();
  load(vm, calls);
  ASSERT_TRUE(idle());
  EXPECT_EQ(calls->successes, 1);
  EXPECT_EQ(received(kGatewayPath).size(), 1);
  EXPECT_TRUE(hasParams(lastParams(kAnnouncersPath), {{"opType", "H"}, {"size", 10}, {"typeId", 1001}}));
  const QJsonArray lines = received(kProgrammesPath);
  // One batch asks for programmes twice, once for the hottest and once for the newest list.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(vm.recommendAnns().size(), 2);
  EXPECT_EQ(vm.hottestRecommendPros().size(), 2);
  EXPECT_TRUE(vm.getObjectFromCache());

  struct Case {
    const char* name;
    qint64 advanceSeconds;
    int batches;
  };
  // The advances add up: 23 hours, then 2 more, make 25. The hit in the first case must not renew
  // the entry, or it would be 2 hours old in the second and no batch would go out.
  for (const Case& c : {Case{"23 hours", 23 * 3600, 0}, Case{"25 hours", 2 * 3600, 1}}) {
    SCOPED_TRACE(c.name);
    clock->advance(c.advanceSeconds * 1000);
    const auto before = received(kGatewayPath).size();
    ZQSubRadioCategoryChildVM again(radio(1001));
    again.setActive(true);
    auto more = std::make_shared<Calls>();
    load(again, more);
    ASSERT_TRUE(idle());
    EXPECT_EQ(more->successes, 1);
    EXPECT_EQ(received(kGatewayPath).size() - before, c.batches);
    EXPECT_EQ(again.hottestRecommendPros().size(), 2);
  }

  // A view model no page shows stores its results but calls nothing.
  ZQSubRadioCategoryChildVM quiet(radio(1002));
  auto none = std::make_shared<Calls>();
  load(quiet, none);
  ASSERT_TRUE(idle());
  EXPECT_EQ(none->successes + none->failures, 0);
  EXPECT_EQ(quiet.hottestRecommendPros().size(), 2);
}

TEST_F(RadioCategoryScreenTest, NextPagesStayWithTheKindTheyWereAskedFor) {
  ZQSubRadioCategoryChildVC* page = openPage();
  ZQSubRadioCategoryChildVM* vm = page->radioViewModel();
  ASSERT_TRUE(vm);
  ASSERT_EQ(vm->hottestRecommendPros().size(), 2);

  // A hottest page is on its way when the user switches to the newest list.
  holdNext(kProgrammesPath, contentRule(replyWithList(programmes(501, 20))));
  // The reply is held back, which keeps the request in flight while the list is switched below.
  page->refreshRecommendProgrammeDataSource();
  EXPECT_TRUE(vm->isDoingRequest());
  page->refreshRecommendProgrammeDataSource();  // refused while the first runs
  ASSERT_TRUE(page->newestBtn());
  ASSERT_TRUE(driver->tap(page->newestBtn()));
  EXPECT_EQ(vm->recommendProType(), 2);
  release(kProgrammesPath);
  ASSERT_TRUE(idle());
  driver->settle();
  // The request still carries the kind chosen when it was made, type 1, and starts after 202, the
  // last hottest programme held then.
  EXPECT_TRUE(hasParams(lastParams(kProgrammesPath), {{"referId", 202}, {"type", 1}, {"typeId", 1001}}));
  // 2 programmes from the first batch plus 20 from the held page. Had the refused second call gone
  // through, there could be more.
  EXPECT_EQ(vm->hottestRecommendPros().size(), 22);  // appended to its own kind
  EXPECT_EQ(vm->newestRecommendPros().size(), 2);
  // The section has a header row above its programmes: 2 + 1 = 3, and 22 + 1 = 23 after switching
  // back.
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(1), 3);  // the newest list is shown

  // A next page of nothing: the footer says no more, the list stays.
  failNext(kProgrammesPath, contentRule(replyWithList({})));
  page->refreshRecommendProgrammeDataSource();
  ASSERT_TRUE(idle());
  // An empty page counts as a success that ends the list, not as a failure.
  EXPECT_EQ(footer(page->tableView())->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_EQ(vm->newestRecommendPros().size(), 2);

  // Back to "热门": shown at once from the list held, the footer re-armed.
  ASSERT_TRUE(driver->tap(page->hotestBtn()));
  EXPECT_EQ(vm->recommendProType(), 1);
  EXPECT_TRUE(page->hotestBtn()->isSelected());
  EXPECT_FALSE(page->newestBtn()->isSelected());
  EXPECT_TRUE(page->newestBtnBgView()->isHidden());
  // Both kinds share one footer. The end was reached in the newest list, so it must not stop the
  // hottest list from loading more.
  EXPECT_NE(footer(page->tableView())->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(1), 23);
}

TEST_F(RadioCategoryScreenTest, TheStripShowsUpToTenAnnouncersAndSizesItsContent) {
  struct Case {
    const char* name;
    DeviceProfile profile;
    int announcers;
    int shown;
    double contentWidth;
  };
  // For 12 announcers ten are shown: 540 for ten views of 54, nine gaps of 15 and 24 besides, 699
  // in all. With none the content is as wide as the 375 screen.
  const Case cases[] = {
      {"phone, 12 announcers", DeviceProfile::phone375x667(), 12, 10, 24 + 540 + 9 * 15},
      {"phone, none", DeviceProfile::phone375x667(), 0, 0, 375},
      {"tablet, 10 announcers", DeviceProfile::tablet768x1024(), 10, 10, 834},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setScreen(c.profile.width, c.profile.height);
    // setScreen changes just the size and rebuilds the window; the whole profile set here brings
    // in its other fields as well.
    Device::setProfile(c.profile);
    failNext(kAnnouncersPath, contentRule(replyWithList(announcers(3001, c.announcers))));
    // The case's position in the array gives each one its own category: 1100, 1101, 1102. With a
    // shared id the day-long cache would answer with the previous case's announcers.
    ZQSubRadioCategoryChildVC* page = openPage(1100 + (&c - cases));
    ASSERT_TRUE(page->annScrollV());
    EXPECT_DOUBLE_EQ(page->annScrollV()->contentSize().width(), c.contentWidth);
    int visible = 0;
    for (auto* v : driver->findAll<ZQAnnouncerView>(page->annScrollV()))
      if (!v->isHidden()) ++visible;
    EXPECT_EQ(visible, c.shown);
    if (c.profile.width == 375 && c.announcers > 0) save(QStringLiteral("radio_category_page_hot_375"));
  }
}

TEST_F(RadioCategoryScreenTest, TapsOpenTheProgrammeAndTheAnnouncer) {
  ZQSubRadioCategoryChildVC* page = openPage();
  ui::NavigationController* nav = page->navigationController();
  ASSERT_TRUE(nav);
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 3);
  // Row 0 of the programme section is its header, so row 1 is the first programme, 201.
  page->didSelectRowAtIndexPath(page->tableView(), ui::IndexPath{1, 1});
  driver->settle();
  auto* detail = qobject_cast<ZQLProgrammeDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->programme()->pId, 201);
  nav->popViewController(false);
  driver->settle();

  // This 1001 is the tag of the strip's first view; the announcer it shows has id 3001.
  auto* first = qobject_cast<ZQAnnouncerView*>(page->annScrollV()->viewWithTag(1001));
  ASSERT_TRUE(first);
  first->coverImageTouch();
  driver->settle();
  auto* centre = qobject_cast<ZQPersonalCenterVC*>(nav->topViewController());
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->type(), 1);
  EXPECT_TRUE(centre->needUpdateDBFollowState());
  EXPECT_EQ(centre->curAnnouncer()->aId, 3001);
}

TEST_F(RadioCategoryScreenTest, WithoutNetworkTheTipsComeAndNothingChanges) {
  // The first load brings no newest programmes; then the network goes.
  answerRequests(*service, kProgrammesPath, replyWithList({}), 2);
  ZQSubRadioCategoryChildVC* page = openPage();
  ZQSubRadioCategoryChildVM* vm = page->radioViewModel();
  const auto before = received(kGatewayPath).size();
  // The network goes after the first load, so the page already has content that the failed actions
  // must leave alone.
  network->setDetail(0);

  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"pull to refresh", [&] { page->getRadioCategoryDataSource(); }},
      {"switch to an empty newest list",
       [&] {
         // No programmes: the section (and its header with the buttons) is not shown.
         EXPECT_EQ(page->tableView()->numberOfRowsInSection(1), 0);
         // The real button is not on screen while the section is empty. The handler goes by the
         // tag, so a loose button carrying the newest tag takes its place.
         ui::Button newest;
         newest.setTag(ZQSubRadioCategoryChildVC::kNewestTag);
         page->recommentProBtnTouch(&newest);
       }},
      {"load more", [&] { footer(page->tableView())->beginRefreshing(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    driver->settle();
    EXPECT_TRUE(driver->findByText(QStringLiteral("无可用网络，请检查您的网络!")));
    // The switch is refused when the newest list is empty and cannot be fetched: the kind stays 1.
    EXPECT_EQ(vm->recommendProType(), 1);
    EXPECT_EQ(vm->recommendAnns().size(), 2);
    EXPECT_TRUE(vm->newestRecommendPros().isEmpty());
    // Lets the tip go away, so the next case has to bring one of its own.
    clock->advance(10000);
    driver->settle();
  }
  EXPECT_EQ(received(kGatewayPath).size(), before);
}

TEST_F(RadioCategoryScreenTest, AFirstLoadFailureShowsTheErrorViewOrATip) {
  failNext(kGatewayPath, "code=7");
  ZQSubRadioCategoryChildVC* page = openPage();
  // The page reports 3 while the error view is up and 1 once it has content.
  EXPECT_EQ(page->viewShowType(), 3);
  EXPECT_FALSE(page->errorView()->isHidden());
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(1), 0);
  save(QStringLiteral("radio_category_page_error_375"));
  // The scripted failure served one batch, so this retry gets the service's normal reply.
  page->getRadioCategoryDataSource();
  ASSERT_TRUE(idle());
  driver->settle();
  EXPECT_EQ(page->viewShowType(), 1);
  EXPECT_TRUE(page->errorView()->isHidden());
  save(QStringLiteral("radio_category_page_hot_after_retry_375"));
  driver->tap(page->newestBtn());
  driver->settle();
  save(QStringLiteral("radio_category_page_new_375"));
}

TEST_F(RadioCategoryScreenTest, PageRendersAt320) {
  // The size is set before the page is opened, because changing it takes the current root screen
  // out of the window.
  setScreen(320, 568);
  ZQSubRadioCategoryChildVC* page = openPage();
  EXPECT_EQ(page->viewShowType(), 1);
  save(QStringLiteral("radio_category_page_hot_320"));
}

}  // namespace

