// The ranking tab, the periodic ranking screen with its three list views, and the topic
// ranking list: sections and heights, which screen each button opens, each period loaded
// once with its own cache entry, the banner ad's room and retries, the reported view ids,
// and the per-topic cache slot.
#include <QJsonObject>
#include <gtest/gtest.h>

#include "CategoryTestSupport.h"
#include "platform/net/NetworkInfo.h"
#include "RadioTestSupport.h"
#include "account/ZQUserManager.h"
#include "ads/ui/ZQScreenAds.h"
#include "support/BannerAdsFixture.h"
#include "base/DeviceAddition.h"
#include "data/ZQDataManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCustomCategory.h"
#include "models/ZQRanking.h"
#include "models/ZQUser.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "store/ui/categories/ZQSubRankingVC.h"
#include "store/ui/home/ZQGroupCell.h"
#include "store/ui/rankings/ZQListenBarRankVC.h"
#include "store/ui/rankings/ZQListenBarRankVM.h"
#include "store/ui/rankings/ZQRankingSigleViewModel.h"
#include "store/ui/rankings/ZQRankingSingleView.h"
#include "store/ui/rankings/ZQRanklistVCModel.h"
#include "store/ui/rankings/ZQRanklistViewController.h"
#include "widgets/ui/segments/ZQScrollView.h"

using namespace zq;
using namespace zq::test;

namespace {

// Drives the three screens, and some of their views and models alone, against the local service,
// and judges them by their state, the requests the service logged and saved pictures. Special
// replies are queued with failNext before the load that should consume them; idle() then waits for
// the requests to end and settle() for the layout. Many checks note the size of the request log,
// act, and compare it again, so their order matters. Ranges 1, 2 and 3 stand for week, month and
// total throughout.
const QString kRecommendTypesPath = QStringLiteral("/zzharu/bookclient/getRecommendTypes.action");

// Holds just the two numbers that identify a list. Each call makes a new object, so a view that
// treats two results as the same ranking must compare the numbers and not the pointers.
std::shared_ptr<ZQRanking> ranking(qint64 rankType, qint64 rangeType) {
  auto r = std::make_shared<ZQRanking>();
  r->rankType = rankType;
  r->rangeType = rangeType;
  return r;
}

// Ranking i gets rank type 11 + i and four books, except the third, which has none: directory(3)
// gives types 11, 12 and 13 with 4, 4 and 0 books. The tab test uses the third for the height of
// an empty grid.
QString directory(int rankings) {
  QJsonArray list;
  for (int i = 0; i < rankings; ++i)
    list.append(QJsonObject{{"rankName", QStringLiteral("榜%1").arg(i + 1)}, {"name", QStringLiteral("榜%1").arg(i + 1)},
                            {"rankType", 11 + i}, {"bookList", books(100 + 10 * i, i == 2 ? 0 : 4)}});
  return replyWithList(list);
}

// One section with four books. The head's id travels as text in "url" and comes back as the topic
// of the list opened from the section. ${BASE_URL} is put into the reply literally; nothing here
// expands it.
QString profileReply(qint64 headId, const QString& name) {
  QJsonArray entries;
  for (int i = 0; i < 4; ++i)
    entries.append(QJsonObject{{"url", QString::number(700 + i)}, {"name", QStringLiteral("书%1").arg(i)}, {"type", 0},
                                {"cover", QStringLiteral("${BASE_URL}/files/images/cover-%1.bmp").arg(i + 1)}});
  QJsonObject section{{"url", QString::number(headId)}, {"name", name}, {"type", 0}, {"order", 1}, {"list", entries}};
  return replyWithList(QJsonArray{section});
}

class RankingScreensTest : public CategoryTest {
 protected:
  void TearDown() override {
    // The user manager is shared by the whole process. Without this the paying user set in the
    // banner test would still be active in whichever test runs next.
    ZQUserManager::shareUserManager().setActiveUserId(kAnonymousUserId);
    ZQUserManager::shareUserManager().forgetInMemorySession();
    CategoryTest::TearDown();
  }
  // Pushes the tab on its own, without the home screen. Waiting uses EXPECT because ASSERT cannot
  // be used in a function that returns a value.
  ZQListenBarRankVC* openTab(ui::NavigationController** navOut = nullptr) {
    auto* tab = new ZQListenBarRankVC;
    ui::NavigationController* nav = showPushed(tab);
    EXPECT_TRUE(idle());
    driver->settle();
    if (navOut) *navOut = nav;
    return tab;
  }
  // The tab as the app shows it: the home's 榜单 page.
  ZQListenBarRankVC* openTabInHome(const std::function<void()>& beforeTap = {}) {
    // The callback lets a test queue replies before the tab is opened. The result is null if the
    // page is of another class, so callers assert on it.
    return qobject_cast<ZQListenBarRankVC*>(openHomePage(QStringLiteral("榜单"), beforeTap));
  }
  // The three values are set before the screen is pushed, because its first load depends on them.
  // A first period of 0 means none was given, and the screen then starts with the week.
  ZQSubRankingVC* openPeriodic(qint64 rankType, qint64 first) {
    auto* screen = new ZQSubRankingVC;
    screen->setRankName(QStringLiteral("畅听榜"));
    screen->setRankCategory(rankType);
    screen->setDefalutRankingType(first);
    showPushed(screen);
    EXPECT_TRUE(idle());
    driver->settle();
    return screen;
  }
  // Lists the period of each book request logged from index `from` on, in order of arrival.
  // Callers take the log's size before acting and pass it here, which leaves out earlier requests.
  // A request without a period would show as 0.
  QList<qint64> rangesAsked(qsizetype from) {
    QList<qint64> ranges;
    const QJsonArray all = received(kRankItemsPath);
    for (qsizetype i = from; i < all.size(); ++i)
      ranges << all.at(i).toObject().value("query").toObject().value("rangeType").toVariant().toLongLong();
    return ranges;
  }
};

TEST_F(RankingScreensTest, TabShowsRankingsThenBothProfileListsWithTheirRowsAndHeights) {
  ui::NavigationController* nav = nullptr;
  // The girl list comes from a second rule once the first is used up: both lines share a path,
  // so the type-6 line gets the fixture's section.
  ZQListenBarRankVC* tab = openTabInHome([&] {
    // With contentRule the queued rule supplies the content of the next reply. Both must be
    // waiting before the tab loads, since the sections and ids checked below come from them.
    failNext(kRankDirPath, contentRule(directory(3)));
    failNext(kRecommendTypesPath, contentRule(profileReply(81, QStringLiteral("男生书单"))));
  });
  ASSERT_TRUE(tab);
  nav = tab->navigationController();
  ui::TableView* table = tab->tableView();
  // Three rankings and two profile lists. In each section row 0 is the header, row 1 the grid of
  // books and row 2 the row of buttons, as the heights below show.
  ASSERT_EQ(table->numberOfSections(), 5);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(table->numberOfRowsInSection(s), 3);
  EXPECT_EQ(tab->titleOfSection(0), QStringLiteral("榜1"));
  // The tab uses its own fixed title here, although the reply calls this section 男生书单. That name
  // from the reply reappears at the end of the test, as the name of the list opened from it.
  EXPECT_EQ(tab->titleOfSection(3), QStringLiteral("男生必听"));
  EXPECT_EQ(tab->titleOfSection(4), QStringLiteral("女生爱听"));
  EXPECT_EQ(tab->captionOfSection(1), QStringLiteral("这些书热到评论都被刷爆了,不得不看"));
  EXPECT_EQ(tab->captionOfSection(4), QStringLiteral("时尚、美食、星座、情感...,常听不OUT"));
  const double header = currentResolution() == 5 ? 52 : 50;
  EXPECT_DOUBLE_EQ(tab->heightForRowAtIndexPath(table, {0, 0}), header);
  EXPECT_DOUBLE_EQ(tab->heightForRowAtIndexPath(table, {0, 2}), 60);
  // An empty grid is no taller than its own empty height less 20, never below 0.
  const double emptyGrid = ZQGroupCell::caculateGroupCellHeightWithDataSource({}, 0);
  // Section 2 is the ranking without books, so its grid row must come out at exactly the empty
  // height.
  EXPECT_DOUBLE_EQ(tab->heightForRowAtIndexPath(table, {2, 1}), std::max(0.0, emptyGrid - 20));
  EXPECT_GT(tab->heightForRowAtIndexPath(table, {0, 1}), 0);
  expectShownAsHomePage(QStringLiteral("榜单"), QStringLiteral("ranking_tab_375"));
  save(QStringLiteral("ranking_tab_375"));

  // For ranking sections the button type gives the period as type + 1, so 0 opens the week. For
  // the two profile sections type 0 opens a topic list instead: the section decides the kind of
  // screen before the type matters.
  struct Case {
    const char* name;
    qint64 type;
    int section;
    qint64 expectedRange;  // periodic screen's first period, or −1 for the topic list
    qint64 expectedViewType;
  };
  const Case cases[] = {
      {"week button", 0, 0, 1, 0},
      {"month button", 1, 1, 2, 0},
      {"total button", 2, 0, 3, 0},
      {"more row of 女生爱听", 0, 4, -1, 5},
      {"more row of 男生必听", 0, 3, -1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tab->onTouchRankButtonWithType(c.type, {c.section, 2});
    driver->settle();
    if (c.expectedRange > 0) {
      auto* periodic = qobject_cast<ZQSubRankingVC*>(nav->topViewController());
      ASSERT_TRUE(periodic);
      EXPECT_EQ(periodic->defalutRankingType(), c.expectedRange);
      // The section's position leads back to the rank type in the queued directory: section 1
      // gives 12.
      EXPECT_EQ(periodic->rankCategory(), 11 + c.section);
      EXPECT_EQ(periodic->rankName(), tab->titleOfSection(c.section));
    } else {
      auto* list = qobject_cast<ZQRanklistViewController*>(nav->topViewController());
      ASSERT_TRUE(list);
      EXPECT_EQ(list->viewType(), c.expectedViewType);
      EXPECT_EQ(list->customCategory()->ccType, 2);
    }
    // Going back and waiting before the next case makes the tab the top screen again, with no
    // request of the closed screen still running.
    nav->popViewController(false);
    ASSERT_TRUE(idle());
    driver->settle();
  }
  // The "男生必听" head's id becomes the topic of its list.
  tab->didSelectRowAtIndexPath(table, {3, 2});
  driver->settle();
  auto* boys = qobject_cast<ZQRanklistViewController*>(nav->topViewController());
  ASSERT_TRUE(boys);
  // Tapping the row opens the same kind of list as its button. The 81 is the id given to
  // profileReply, turned from text back into a number.
  EXPECT_EQ(boys->customCategory()->ccOther, 81);
  EXPECT_EQ(boys->customCategory()->cName, QStringLiteral("男生书单"));
}

TEST_F(RankingScreensTest, TabUsesAFreshCacheAndReloadsAfterTheCachesAreCleaned) {
  const int sections = openTab()->tableView()->numberOfSections();
  // The tab's lists are counted as gateway requests. At least one must have been logged, or the
  // comparison with the second tab would prove nothing.
  const auto batches = received(kGatewayPath).size();
  ASSERT_GE(batches, 1);
  // A second tab within the day (the first is gone with its window root): the cached
  // lists, no request.
  ZQListenBarRankVC* second = openTab();
  EXPECT_EQ(received(kGatewayPath).size(), batches);
  EXPECT_EQ(second->tableView()->numberOfSections(), sections);

  // The clean-cache notice: the next appearance asks the server.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQDataManager::kCleanCachedDataNotification));
  // The notice only marks the tab; the reload waits for the next appearance, which is called by
  // hand here. The mark must be gone afterwards, or each later appearance would load again.
  EXPECT_TRUE(second->refreshDataWhenViewWillAppear());
  second->viewWillAppear(false);
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(kGatewayPath).size(), batches + 1);
  EXPECT_FALSE(second->refreshDataWhenViewWillAppear());
}

TEST_F(RankingScreensTest, ALoneProfileReplyIsTitledByTheReplyThatCarriedIt) {
  ZQListenBarRankVM vm;
  // Type 5 answers without sections, type 6 with one.
  failNext(kRecommendTypesPath, contentRule(replyWithList({})));
  auto calls = std::make_shared<Calls>();
  load(vm, calls, true);
  ASSERT_TRUE(idle());
  ASSERT_EQ(vm.boyAndGirlLoveList().size(), 1);
  EXPECT_EQ(vm.boyAndGirlLoveTypes(), QList<qint64>({ZQListenBarRankVM::kGirlType}));
  ZQListenBarRankVC tab;
  EXPECT_EQ(ZQListenBarRankVC::sectionHeaderTitles().size(), 6);
}

TEST_F(RankingScreensTest, NoNetworkAndNothingCachedShowsTheErrorStateAndTheTip) {
  // Both the network state and the failing reply have to be set before the tab is opened, because
  // opening it starts the load.
  network->setDetail(0);
  failNext(kGatewayPath, "code=7");
  ZQListenBarRankVC* tab = openTab();
  EXPECT_FALSE(tab->errorView()->isHidden());
  EXPECT_TRUE(driver->findByText(QStringLiteral("无可用网络，请检查您的网络!")));
}

// The views work without a window here: each is made on the stack and loaded directly. The first
// one remembers what it has loaded, while the later ones start empty and can save a request only
// through the cache.
TEST_F(RankingScreensTest, AListViewLoadsEachRankingOnceWithItsOwnCacheEntry) {
  ZQRankingSingleView view(QRectF(0, 0, 375, 500), 1);
  // Rank type and range are both part of the key. Without the range, the month of a ranking would
  // overwrite its week.
  EXPECT_EQ(ZQRankingSigleViewModel(ranking(11, 2)).cacheKey(), QStringLiteral("ZQRankingSigleViewModel_rankType11_rangeType2"));
  view.loadRankingBookWithRankinginfo(ranking(11, 1));
  // Read before idle(), so this shows that the loading state is set by the call itself and not
  // when the reply comes.
  EXPECT_EQ(view.shownOption(), ZQRankingSingleView::kLoading);
  ASSERT_TRUE(idle());
  EXPECT_EQ(view.shownOption(), ZQRankingSingleView::kList);
  EXPECT_TRUE(hasParams(lastParams(kRankItemsPath), {{"rankType", 11}, {"rangeType", 1}, {"PageNum", 1}, {"PageSize", 100}}));
  EXPECT_EQ(view.tableView()->numberOfRowsInSection(0), 3);

  // The same ranking and period again: nothing is asked.
  const auto sent = received(kRankItemsPath).size();
  // A new object with the same two numbers still counts as loaded, so the view must not go by the
  // pointer.
  view.loadRankingBookWithRankinginfo(ranking(11, 1));
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(kRankItemsPath).size(), sent);

  // The month of the same ranking has its own entry: asked once, then cached for a day.
  ZQRankingSingleView month(QRectF(0, 0, 375, 500), 2);
  month.loadRankingBookWithRankinginfo(ranking(11, 2));
  ASSERT_TRUE(idle());
  ZQRankingSingleView monthAgain(QRectF(0, 0, 375, 500), 2);
  monthAgain.loadRankingBookWithRankinginfo(ranking(11, 2));
  // Checked before waiting, so the books can only have come from the cache. The count below then
  // allows one request for the two month views together.
  EXPECT_EQ(monthAgain.shownOption(), ZQRankingSingleView::kList);  // shown from the cache at once
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(kRankItemsPath).size(), sent + 1);

  // A first load that fails shows the error state; its button asks again.
  failNext(kRankItemsPath, "code=7");
  ZQRankingSingleView failing(QRectF(0, 0, 375, 500), 3);
  failing.loadRankingBookWithRankinginfo(ranking(12, 3));
  ASSERT_TRUE(idle());
  EXPECT_EQ(failing.shownOption(), ZQRankingSingleView::kError);
  // Passing the view's own ranking back must ask again: after a failure the ranking may not count
  // as loaded, or the error state could never be left. The queued failure is used up, so this time
  // the fixture answers.
  failing.loadRankingBookWithRankinginfo(failing.curRanking());
  ASSERT_TRUE(idle());
  EXPECT_EQ(failing.shownOption(), ZQRankingSingleView::kList);

  // The table follows the view's size.
  view.setFrame(QRectF(0, 0, 375, 414));
  EXPECT_DOUBLE_EQ(view.tableView()->frame().height(), 414);
}

TEST_F(RankingScreensTest, HundredBooksEndWithTheWholeLine) {
  // The fixture of rank type 12, week, holds 100 books.
  ZQRankingSingleView view(QRectF(0, 0, 375, 500), 1);
  view.loadRankingBookWithRankinginfo(ranking(12, 1));
  ASSERT_TRUE(idle());
  // The number equals the page size of 100 that the view asks for, so the list fills one page
  // exactly. ASSERT is used because row 99 must exist for the scrolling and the lookup below.
  ASSERT_EQ(view.tableView()->numberOfRowsInSection(0), 100);
  view.tableView()->scrollToRowAtIndexPath({0, 99}, ui::TableViewScrollPosition::Bottom, false);
  driver->settle();
  const auto sent = received(kRankItemsPath).size();
  EXPECT_EQ(view.bookAtRow(99), view.curRanking()->bookList.last());
  EXPECT_EQ(received(kRankItemsPath).size(), sent);
}

// Each opening uses another rank type, 13, 11 and then 12, so no list cached by an earlier one can
// hide a request that should be counted.
TEST_F(RankingScreensTest, PeriodicScreenLoadsOnlyThePeriodsItShows) {
  struct Case {
    const char* name;
    qint64 first;
    int page;
    QString segmentTitle;
  };
  for (const Case& c : {Case{"from 月榜", 2, 1, "月榜"}, Case{"not given", 0, 0, "周榜"}}) {
    SCOPED_TRACE(c.name);
    const auto before = received(kRankItemsPath).size();
    ZQSubRankingVC* screen = openPeriodic(11 + c.first, c.first);
    EXPECT_EQ(screen->curSelectTabIndex(), c.page);
    EXPECT_EQ(screen->segementView()->selectedIndex(), c.page);
    // Pages lie side by side, each as wide as the view: page 1 starts one width in and page 0 at
    // 0. The period asked for is the page plus one.
    EXPECT_DOUBLE_EQ(screen->scrollView()->contentOffset().x(), c.page * screen->view()->bounds().width());
    EXPECT_EQ(rangesAsked(before), QList<qint64>({c.page + 1}));
  }

  ZQSubRankingVC* screen = openPeriodic(12, 0);
  const double W = screen->view()->bounds().width();
  // Taken after the opening has loaded the week, so the log from here on holds what the swipes
  // cause.
  auto before = received(kRankItemsPath).size();
  // Swipe to the month page, then to the total page, then back to the week page.
  for (int page : {1, 2, 0}) {
    // The offset is set before the end of the swipe is reported, because the screen works out the
    // page from it: an offset of 2 * W means page 2.
    screen->scrollView()->setContentOffset(QPointF(page * W, 0));
    screen->scrollViewDidEndDecelerating(screen->scrollView());
    ASSERT_TRUE(idle());
    EXPECT_EQ(screen->curSelectTabIndex(), page);
  }
  // Three swipes but two requests: going back to the week finds its list already loaded.
  EXPECT_EQ(rangesAsked(before), QList<qint64>({2, 3}));
  // The selected segment tapped again: nothing.
  before = received(kRankItemsPath).size();
  screen->segement(screen->segementView(), 0, false);
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(kRankItemsPath).size(), before);
  save(QStringLiteral("periodic_ranking_375"));

  // A chosen book opens its detail.
  auto book = screen->weekRankView()->curRanking()->bookList.first();
  screen->didChooseOneRowInRankingView(book);
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQBBookDetailVC*>(screen->navigationController()->topViewController()));
}

TEST_F(RankingScreensTest, TheBannerTakesRoomUntilAVipHideAndRetriesTenTimes) {
  // Created before the screen so that its banner comes from the fixture, and kept in scope until
  // the test ends.
  ScopedBannerAds banners;
  setScreen(320, 568);
  ZQSubRankingVC* screen = openPeriodic(11, 0);
  // The heights above the pages. Without a banner 568 - 64 - 40 = 464 is left for them, and a
  // banner of 50 brings it down to 414.
  const double N = 64, S = 40;
  ASSERT_DOUBLE_EQ(screen->view()->bounds().height(), 568);
  ZQAdsSDK* banner = adView(screen);
  ASSERT_TRUE(banner);
  // The banner arrives at the top with its size. Receiving it must move it to the bottom edge, 568
  // - 50 = 518.
  banner->setFrame(QRectF(0, 0, 320, 50));
  screen->adViewReceiveAd(banner);
  EXPECT_FALSE(banner->isHidden());
  EXPECT_DOUBLE_EQ(banner->frame().y(), 518);
  EXPECT_DOUBLE_EQ(screen->scrollView()->frame().height(), 568 - N - S - 50);
  EXPECT_DOUBLE_EQ(screen->scrollView()->frame().height(), 414);
  // The month page has not been opened yet, but it and its table must shrink too, or its last rows
  // would lie behind the banner when the user gets there.
  EXPECT_DOUBLE_EQ(screen->monthRankView()->frame().height(), 414);
  EXPECT_DOUBLE_EQ(screen->monthRankView()->tableView()->frame().height(), 414);
  save(QStringLiteral("periodic_ranking_ad_320"));

  // Not a VIP: the hide request changes nothing.
  screen->adViewNeedHide(banner);
  EXPECT_DOUBLE_EQ(screen->scrollView()->frame().height(), 414);
  auto user = std::make_shared<ZQUser>();
  user->userId = 42;
  // Together with being the active user, this fee type makes the screen honour the hide request it
  // ignored just above.
  user->feeType = 3;
  ZQUserManager::shareUserManager().setActiveUser(user);
  screen->adViewNeedHide(banner);
  // The banner is taken away and not merely hidden, and the pages get their 50 points back: 464
  // again, down to the table of a page never shown.
  EXPECT_FALSE(adView(screen));
  EXPECT_DOUBLE_EQ(screen->scrollView()->frame().height(), 464);
  EXPECT_DOUBLE_EQ(screen->overallRankView()->tableView()->frame().height(), 464);

  // Failures: ten new attempts, the eleventh resets the count and makes none.
  for (int i = 1; i <= 10; ++i) {
    screen->adViewRequestFail(nullptr);
    EXPECT_EQ(screen->adFailureCount(), i);
  }
  // The banner left by the tenth attempt. Finding the same pointer after the eleventh failure
  // shows that no new one was made.
  auto* last = adView(screen);
  screen->adViewRequestFail(nullptr);
  EXPECT_EQ(screen->adFailureCount(), 0);
  EXPECT_EQ(adView(screen), last);
}

TEST_F(RankingScreensTest, ReportedViewIdsFollowTheRankType) {
  // The ids do not follow from the rank type by arithmetic: 3 gives 23 but 7 gives 22. The screen
  // is never pushed, so setting the category has to be enough.
  for (const auto& [rankType, viewId] : {std::pair<qint64, qint64>{1, 20}, {2, 21}, {3, 23}, {7, 22}}) {
    ZQSubRankingVC screen;
    screen.setRankCategory(rankType);
    EXPECT_EQ(screen.trackViewId(), viewId) << rankType;
  }
}

TEST_F(RankingScreensTest, TopicRankingListKeepsOneCacheSlotPerTopic) {
  // Uses the same category type, 2, as the lists opened from the tab.
  auto category = [](qint64 topic, const QString& name) {
    auto c = std::make_shared<ZQCustomCategory>();
    c->ccType = 2;
    c->ccOther = topic;
    c->cName = name;
    return c;
  };
  auto* list = new ZQRanklistViewController(category(37, QStringLiteral("热播榜")), 1);
  showPushed(list);
  ASSERT_TRUE(idle());
  driver->settle();
  // The whole list is asked for as one page of 500, which is also the number of rows the fixture
  // fills.
  EXPECT_TRUE(hasParams(lastParams(kTopicBooksPath), {{"topicId", 37}, {"pageNum", 1}, {"pageSize", 500}, {"sort", 0}}));
  EXPECT_EQ(list->ranklistTableView()->numberOfRowsInSection(0), 500);
  EXPECT_EQ(list->shownState(), ZQRanklistViewController::kList);
  EXPECT_EQ(list->trackViewId(), 13);
  EXPECT_EQ(list->vcModel()->cacheKey(), QStringLiteral("ZQRanklistVCModel_viewType1_topic37"));
  save(QStringLiteral("topic_ranking_list_375"));

  // Two lists of view type 4 for different heads do not share books.
  struct Case {
    qint64 topic;
    int rows;
  };
  // Topic 37 was just loaded under view type 1, yet view type 4 must ask again because its key
  // differs. Topic 38 must then show its own 3 books; with a key lacking the topic it would get
  // the 500 of topic 37.
  for (const Case& c : {Case{37, 500}, Case{38, 3}}) {
    SCOPED_TRACE(c.topic);
    const auto before = received(kTopicBooksPath).size();
    auto* profile = new ZQRanklistViewController(category(c.topic, QStringLiteral("男生必听")), 4);
    showPushed(profile);
    ASSERT_TRUE(idle());
    EXPECT_EQ(profile->ranklistTableView()->numberOfRowsInSection(0), c.rows);
    EXPECT_EQ(received(kTopicBooksPath).size() - before, 1);
    EXPECT_EQ(profile->trackViewId(), 15);
  }
  // The same list again within the day: from its own slot, no request.
  const auto before = received(kTopicBooksPath).size();
  // A new controller, so nothing is left in memory and the 3 rows must come from the slot stored
  // in the loop above.
  auto* again = new ZQRanklistViewController(category(38, QStringLiteral("男生必听")), 4);
  showPushed(again);
  ASSERT_TRUE(idle());
  EXPECT_EQ(again->ranklistTableView()->numberOfRowsInSection(0), 3);
  EXPECT_EQ(received(kTopicBooksPath).size(), before);

  // A failed first load with nothing cached: the error state with the request's message.
  failNext(kTopicBooksPath, "code=9");
  // Neither topic 41 nor view type 5 has been used before, so there is no stored list to fall back
  // on.
  auto* failing = new ZQRanklistViewController(category(41, QStringLiteral("空")), 5);
  showPushed(failing);
  ASSERT_TRUE(idle());
  driver->settle();
  EXPECT_EQ(failing->shownState(), ZQRanklistViewController::kError);
  EXPECT_EQ(failing->trackViewId(), 16);
  save(QStringLiteral("topic_ranking_list_error_375"));
}

TEST_F(RankingScreensTest, TabAndPeriodicScreenRenderAt320) {
  setScreen(320, 568);
  // No replies are queued this time, so the fixtures decide how many sections there are and the
  // test asks merely that there are some.
  ZQListenBarRankVC* tab = openTabInHome();
  ASSERT_TRUE(tab);
  EXPECT_GT(tab->tableView()->numberOfSections(), 0);
  expectShownAsHomePage(QStringLiteral("榜单"), QStringLiteral("ranking_tab_320"));
  save(QStringLiteral("ranking_tab_320"));
  // Opened on the month, so the saved picture shows a page other than the first at the narrow
  // width.
  openPeriodic(11, 2);
  save(QStringLiteral("periodic_ranking_320"));
}

}  // namespace

