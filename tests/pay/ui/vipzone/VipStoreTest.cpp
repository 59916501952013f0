// The VIP book store (its pages from the category list, cache and fall-back), a category
// page's paging by id list, its states and taps, and the two kinds of VIP lists opened
// from the zone: the audiobook lists and the free-read e-books.
#include <QJsonObject>
#include <gtest/gtest.h>

#include "VipTestSupport.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQCategory.h"
#include "models/ZQCustomCategory.h"
#include "models/ZQEntity.h"
#include "pay/ui/ZQSubVipBookStoreChildVC.h"
#include "pay/ui/ZQSubVipBookStoreChildVM.h"
#include "pay/ui/ZQVipBookStoreTopVC.h"
#include "pay/ui/ZQVipBookStoreVM.h"
#include "pay/ui/ZQVipBookVC.h"
#include "pay/ui/ZQVipBookVM.h"
#include "pay/ui/ZQVipDiscountBookVC.h"
#include "pay/ui/ZQVipDiscountBookVM.h"
#include "pay/ui/ZQVipReadBookCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/BarHost.h"
#include "widgets/ui/rows/ZQRTagView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

using namespace zq;
using namespace zq::test;

namespace {

// The tests tell a cached answer from a fetched one by counting the requests received for a path
// before and after a load. Several models built for the same category share one cache, so a new
// model stands for a new opening of the screen.
class VipStoreTest : public VipTest {
 protected:
  static QStringList pageNames(const ZQVipBookStoreVM& vm) {
    QStringList names;
    for (auto* page : vm.viewModels()) names << page->segmentName();
    return names;
  }
  // Returns only after the requests have ended, so the counters are final. A test that has to look
  // at the state while a request is still out calls load() itself.
  std::shared_ptr<Calls> loadStore(ZQVipBookStoreVM& vm) {
    auto calls = std::make_shared<Calls>();
    load(vm, calls);
    EXPECT_TRUE(idle());
    return calls;
  }
  static std::shared_ptr<ZQCategory> category(qint64 id, const QString& name) {
    auto c = std::make_shared<ZQCategory>();
    c->cId = id;
    c->cName = name;
    return c;
  }
  // A category page bound to `vm` in the window, below the store's bar as the store shows
  // its pages; the page is returned.
  ZQSubVipBookStoreChildVC* showPage(ZQSubVipBookStoreChildVM* vm) {
    // No load is called here: activating the model and binding it to the page are enough to bring
    // the first page, so any prepared answer or failure must be queued before this helper runs.
    auto* page = new ZQSubVipBookStoreChildVC;
    m_store = belowAppBar(*window, QStringLiteral("会员书库"), page);
    driver->settle();
    vm->setActive(true);
    page->setViewModel(vm);
    EXPECT_TRUE(idle());
    driver->settle();
    return page;
  }
  // The page shown by showPage, under its bar's title and with nothing under the status bar.
  void savePage(const QString& name) {
    // Needs a showPage() call first. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    ASSERT_TRUE(m_store);
    EXPECT_EQ(m_store->barTitle(), QStringLiteral("会员书库"));
    EXPECT_EQ(shownUnderStatusBar(*driver), QStringList()) << name.toStdString();
    savePng(name);
  }
  // Set by the latest showPage() call. The QPointer turns null if the screen is destroyed, which
  // savePage() checks before using it.
  QPointer<AppBarScreen> m_store;
};

TEST_F(VipStoreTest, CategoriesMakeTheAllPageFirstAndNoCategoryMakesNoPage) {
  ZQVipBookStoreVM vm(std::make_shared<ZQChargeCategory>());
  EXPECT_EQ(loadStore(vm)->successes, 1);
  EXPECT_EQ(pageNames(vm), QStringList({"全部", "悬疑", "历史"}));
  auto* all = qobject_cast<ZQSubVipBookStoreChildVM*>(vm.viewModels().first());
  ASSERT_TRUE(all);
  // "全部" is not one of the server's categories but a page added in front of them, with id 0, and
  // that id also ends its cache key.
  EXPECT_EQ(all->subCatoryID(), 0);
  EXPECT_EQ(all->cacheKey(), QStringLiteral("ZQSubVipBookStoreChildVM_id0"));
  EXPECT_TRUE(hasParams(lastParams(kBookTypePath), {{"fid", -6000}, {"open", 2}}));
  EXPECT_EQ(vm.reuseIdForIndex(2), QStringLiteral("vipBookStoreChildVCReuseId"));

  // No category: no page, not even "全部"; the reply is cached yet counts as no cache.
  clock->advance(86401LL * 1000);
  // The clock has just moved one second past a day (86401 s), so the list cached by the first load
  // is stale and a request really goes out to take this empty answer. It serves one request only;
  // the model loaded last gets the usual categories again.
  answerNext(kBookTypePath, replyWithList({}));
  ZQVipBookStoreVM empty(std::make_shared<ZQChargeCategory>());
  EXPECT_EQ(loadStore(empty)->successes, 1);
  EXPECT_TRUE(empty.viewModels().isEmpty());
  EXPECT_TRUE(empty.getObjectFromCacheWithKey(empty.cacheKey()).has_value());
  const auto asked = received(kBookTypePath).size();
  // The clock has not moved since the empty reply was stored, so the extra request comes from the
  // cached list being empty and not from its age.
  ZQVipBookStoreVM again(std::make_shared<ZQChargeCategory>());
  loadStore(again);
  EXPECT_EQ(received(kBookTypePath).size(), asked + 1);
  EXPECT_EQ(pageNames(again).size(), 3);
}

TEST_F(VipStoreTest, AValidCacheAsksNothingAndAStaleOneAnswersAfterTheRequest) {
  ZQVipBookStoreVM first(std::make_shared<ZQChargeCategory>());
  loadStore(first);
  const auto asked = received(kBookTypePath).size();
  ZQVipBookStoreVM cached(std::make_shared<ZQChargeCategory>());
  EXPECT_EQ(loadStore(cached)->successes, 1);
  // The second model took its three pages from what the first one stored, without a request of its
  // own.
  EXPECT_EQ(received(kBookTypePath).size(), asked);
  EXPECT_EQ(pageNames(cached).size(), 3);

  // Stale: success only once the request ended; on failure from the stale cache.
  clock->advance(86401LL * 1000);
  // The cache is now one second over a day old, so the model has to ask, and that request is made
  // to fail.
  failNext(kBookTypePath, QStringLiteral("code=7"));
  ZQVipBookStoreVM stale(std::make_shared<ZQChargeCategory>());
  auto calls = std::make_shared<Calls>();
  // Called directly because loadStore() would wait for the request, and the point is that no
  // success is reported before it ends.
  load(stale, calls);
  EXPECT_EQ(calls->successes, 0);
  ASSERT_TRUE(idle());
  EXPECT_EQ(calls->successes, 1);
  // The failed request is not passed on: the caller sees one success, carrying the pages of the
  // stale cache.
  EXPECT_EQ(calls->failures, 0);
  EXPECT_EQ(pageNames(stale), QStringList({"全部", "悬疑", "历史"}));
  EXPECT_EQ(received(kBookTypePath).size(), asked + 1);
}

TEST_F(VipStoreTest, ACategoryOf45BooksPagesByIdsThenByPageUntilNoMore) {
  ZQSubVipBookStoreChildVM vm(category(61, QStringLiteral("悬疑")));
  ZQSubVipBookStoreChildVC* page = showPage(&vm);
  // The first reply brings 20 books along with the ids of the category. The remaining 25 are then
  // fetched by id in batches of 20 and 5, which makes 45.
  ASSERT_EQ(vm.vipBookList().size(), 20);
  EXPECT_TRUE(hasParams(lastParams(kVipListPath), {{"type", 1}, {"typeId", 61}, {"returnIds", 1}, {"p", 1}, {"size", 20}}));
  // The first request has no ids to send yet; it asks for them with returnIds.
  EXPECT_FALSE(lastParams(kVipListPath).contains("ids"));
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 20);
  savePage(QStringLiteral("vip_store_page"));

  // Counting starts after the first page's request, so only the pull-ups are compared below.
  const auto from = received(kVipListPath).size();
  ZQRefreshFooter* f = footer(page->tableView());
  ASSERT_TRUE(f);
  // Each round acts as one pull-up. The request is waited for before the next round, so the three
  // go out one after the other and their order can be checked.
  for (int i = 0; i < 3; ++i) {
    vm.setIsFirstPage(false);
    page->requestDataIgnoreCache(true);
    ASSERT_TRUE(idle());
  }
  const auto asked = pagesAsked(kVipListPath, from);
  ASSERT_EQ(asked.size(), 3);
  QStringList first, second;
  // The ids expected in the two batches: 2621 to 2640, then the last five, 2641 to 2645.
  for (int i = 2621; i <= 2640; ++i) first << QString::number(i);
  for (int i = 2641; i <= 2645; ++i) second << QString::number(i);
  EXPECT_EQ(asked.at(0).first, QStringLiteral("[%1]").arg(first.join(',')));
  EXPECT_EQ(asked.at(0).second, QStringLiteral("1"));
  EXPECT_EQ(asked.at(1).first, QStringLiteral("[%1]").arg(second.join(',')));
  // With the ids used up the model falls back to page numbers. The id batches all went out as page
  // 1, so this request asks for page 2.
  EXPECT_EQ(asked.at(2), qMakePair(QString(), QStringLiteral("2")));
  // The third request added no book, and that is what ends the paging and puts the footer into its
  // final state.
  EXPECT_EQ(vm.vipBookList().size(), 45);
  EXPECT_FALSE(vm.hasMoreData());
  EXPECT_EQ(f->state(), ZQRefreshFooter::State::NoMoreData);
  // Only the last row's line runs the whole width.
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 45);
}

TEST_F(VipStoreTest, PullUpWaitsForAFirstPageButNotForTheRefreshOfAStaleCache) {
  ZQSubVipBookStoreChildVM vm(category(61, QStringLiteral("悬疑")));
  vm.setActive(true);
  auto calls = std::make_shared<Calls>();
  const auto sent = received(kVipListPath).size();
  load(vm, calls, true);
  EXPECT_TRUE(vm.isDoingRequest());
  vm.setIsFirstPage(false);
  // Sent while the first page is still on its way, so it is dropped: one request and one success
  // in total, not two.
  load(vm, calls, true);
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(kVipListPath).size(), sent + 1);
  EXPECT_EQ(calls->successes, 1);

  // A stale cache: the cached rows at once, and a pull-up may go out beside the refresh.
  clock->advance(86401LL * 1000);
  // A new model starts with an empty list, so the 20 rows seen below can only come from the cache.
  ZQSubVipBookStoreChildVM stale(category(61, QStringLiteral("悬疑")));
  stale.setActive(true);
  calls = std::make_shared<Calls>();
  const auto before = received(kVipListPath).size();
  load(stale, calls, false);
  // Checked before waiting: unlike the store's category list, which holds back a stale cache until
  // its request ends, a category page reports the old rows at once.
  EXPECT_EQ(calls->successes, 1);
  EXPECT_EQ(stale.vipBookList().size(), 20);
  // The refresh is under way, yet the model does not count as busy. That is what lets the pull-up
  // below go out, giving two requests, where the first half of the test allowed one.
  EXPECT_FALSE(stale.isDoingRequest());
  stale.setIsFirstPage(false);
  load(stale, calls, true);
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(kVipListPath).size(), before + 2);
}

TEST_F(VipStoreTest, SwitchingSegmentsReloadsLoadedPagesWithoutARequest) {
  auto* store = new ZQVipBookStoreTopVC(new ZQVipBookStoreVM(std::make_shared<ZQChargeCategory>()));
  showPushed(store);
  ASSERT_TRUE(idle());
  driver->settle();
  ASSERT_EQ(store->viewModel()->viewModels().size(), 3);
  savePng(QStringLiteral("vip_store"));
  // The first visits to both segments may still fetch their books, so the counting begins only
  // after this round.
  store->setSelectIndex(1);
  ASSERT_TRUE(idle());
  driver->settle();
  store->setSelectIndex(0);
  ASSERT_TRUE(idle());
  driver->settle();
  // From here both pages hold their books, and going to segment 1 and back must leave the count as
  // it is.
  const auto sent = received(kVipListPath).size();
  store->setSelectIndex(1);
  ASSERT_TRUE(idle());
  driver->settle();
  store->setSelectIndex(0);
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(kVipListPath).size(), sent);
}

TEST_F(VipStoreTest, EmptyAndErrorStatesAndWhichBooksOpen) {
  // Category 62 answers no book: the empty state, nothing cached.
  ZQSubVipBookStoreChildVM none(category(62, QStringLiteral("历史")));
  ZQSubVipBookStoreChildVC* page = showPage(&none);
  // Stops the test if there is no empty view, as the next line dereferences it.
  ASSERT_TRUE(page->emptyView());
  EXPECT_FALSE(page->emptyView()->isHidden());
  EXPECT_TRUE(driver->findByText(QStringLiteral("获取数据失败")));
  // An empty book list is not kept, whereas the store does cache an empty category list.
  EXPECT_FALSE(none.getObjectFromCacheWithKey(none.cacheKey()).has_value());
  savePage(QStringLiteral("vip_store_empty"));

  // A failure on an empty list: the error state.
  failNext(kVipListPath, QStringLiteral("code=7"));
  // A category not opened before in this test, so no cached rows can stand in for the failed
  // request and hide the error view.
  ZQSubVipBookStoreChildVM failing(category(63, QStringLiteral("科幻")));
  page = showPage(&failing);
  EXPECT_FALSE(page->errorView()->isHidden());
  savePage(QStringLiteral("vip_store_error"));

  // "全部": a book without id does not open; one with an id opens its detail.
  ZQSubVipBookStoreChildVM all(category(0, QStringLiteral("全部")));
  auto* allPage = new ZQSubVipBookStoreChildVC;
  // Pushed on a navigation controller instead of going through showPage(), because the taps below
  // are judged by which screen is on top.
  ui::NavigationController* nav = showPushed(allPage);
  all.setActive(true);
  allPage->setViewModel(&all);
  ASSERT_TRUE(idle());
  driver->settle();
  ASSERT_EQ(all.vipBookList().size(), 3);
  // Makes sure the third row really is the book without an id; otherwise the tap that must open
  // nothing would prove nothing.
  ASSERT_EQ(all.vipBookList().at(2)->bId, 0);
  allPage->didSelectRowAtIndexPath(allPage->tableView(), {0, 2});
  driver->settle();
  EXPECT_EQ(nav->topViewController(), allPage);
  allPage->didSelectRowAtIndexPath(allPage->tableView(), {0, 1});
  driver->settle();
  auto* detail = qobject_cast<ZQBBookDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  // Goes back without animation and waits for the remaining requests, so none is still running
  // when the local models go out of scope.
  nav->popViewController(false);
  ASSERT_TRUE(idle());
}

TEST_F(VipStoreTest, AudioListsAskTheirServerTypeAndShowCachedRowsFirst) {
  struct Case {
    qint64 listType;
    qint64 serverType;
    const char* title;
    int rows;
  };
  // The screen's own list type differs from the one sent to the server: 1 is asked as type 3, and
  // 0 as type 2.
  const Case cases[] = {{1, 3, "会员抢先听", 12}, {0, 2, "会员限免听", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto info = std::make_shared<ZQCustomCategory>();
    info->desc = QString::fromUtf8(c.title);
    auto* list = new ZQVipBookVC(info, c.listType);
    showPushed(list);
    ASSERT_TRUE(idle());
    driver->settle();
    EXPECT_TRUE(hasParams(lastParams(kVipListPath),
                          {{"type", c.serverType}, {"typeId", 0}, {"returnIds", 1}, {"size", 20}, {"p", 1}}));
    // The cache key carries the server's type, so list type 1 is stored under "ZQVipBookVM_id3".
    // Building it from the screen's type would miss the stored rows.
    EXPECT_EQ(list->viewModel()->cacheKey(), QStringLiteral("ZQVipBookVM_id%1").arg(c.serverType));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), c.rows);
    EXPECT_TRUE(driver->findByText(QString::fromUtf8(c.title)));
    savePng(QStringLiteral("vip_list_type_%1").arg(c.listType));

    // A second opening within the day: the cached rows, no request.
    const auto sent = received(kVipListPath).size();
    auto* again = new ZQVipBookVC(info, c.listType);
    showPushed(again);
    // Read before idle(), so the rows are there as soon as the screen is shown and owe nothing to
    // a reply.
    EXPECT_EQ(again->tableView()->numberOfRowsInSection(0), c.rows);
    ASSERT_TRUE(idle());
    EXPECT_EQ(received(kVipListPath).size(), sent);
  }
}

TEST_F(VipStoreTest, FreeReadEBooksShowTheirTagsLinesAndCountsAndOpenTheReaderDetail) {
  auto* list = new ZQVipDiscountBookVC;
  showPushed(list);
  ASSERT_TRUE(idle());
  driver->settle();
  // The types go out as the text "[20]", a bracketed list even for a single type.
  EXPECT_TRUE(hasParams(lastParams(kReadListPath), {{"types", "[20]"}, {"size", 20}, {"p", 1}}));
  EXPECT_FALSE(lastParams(kReadListPath).contains("ids"));
  ASSERT_EQ(list->viewModel()->vipBookList().size(), 4);
  // Four ids in the reply: the first page says more may follow.
  EXPECT_TRUE(list->viewModel()->hasMoreData());
  savePng(QStringLiteral("vip_free_read"));

  struct Row {
    const char* tag;  // empty: no tag shown
    const char* category;
    const char* readers;
    const char* state;  // empty: hidden
  };
  // The tags are those left after the free tag has been dropped. The third row covers a book with
  // no other tag, no readers to show and no state badge.
  const Row rows[] = {
      {"热门", "散文 | 周屿 著", "52万人读", "serialize"},
      {"热门", "玄幻 | 甲等 著", "3亿人读", "finish"},
      {"", "散文 | 周屿 著", "", ""},
      {"热门", "散文", "9999人读", "serialize"},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto* cell = qobject_cast<ZQVipReadBookCell*>(driver->cellAt(list->tableView(), {0, i}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->tagView()->isHidden(), QString(rows[i].tag).isEmpty());
    if (!cell->tagView()->isHidden()) {
      EXPECT_EQ(cell->tagView()->title(), QString::fromUtf8(rows[i].tag));
    }
    EXPECT_EQ(cell->category()->text(), QString::fromUtf8(rows[i].category));
    EXPECT_EQ(cell->readersLabel()->text(), QString::fromUtf8(rows[i].readers));
    // Only whether the badge is shown is compared here, so the names in the table serve as shown
    // or hidden.
    EXPECT_EQ(cell->state()->isHidden(), QString(rows[i].state).isEmpty());
  }

  // Opening an e-book goes through ZQPushVCManager, so the test reads its record and not the
  // navigation stack. The book's id arrives there as text, "42".
  list->didSelectRowAtIndexPath(list->tableView(), {0, 0});
  const auto record = ZQPushVCManager::record();
  ASSERT_EQ(record.size(), 1);
  EXPECT_EQ(record.first().entity->et_type, 19);
  EXPECT_EQ(record.first().entity->et_id, QStringLiteral("42"));
  EXPECT_EQ(record.first().statisticsType, 0u);

  // A first page without an id list puts the footer into its no-more state at once.
  answerNext(kReadListPath, replyWithList({QJsonObject{{"id", 50}, {"name", "无编号列表"}}}));
  // Marks the next load as a first page, and the forced request then takes the reply queued above.
  // That reply has one book but no ids, so nothing is left to page through, whereas the four-book
  // reply with ids kept hasMoreData() true.
  list->viewModel()->setIsFirstPage(true);
  list->requestDataIgnoreCache(true);
  ASSERT_TRUE(idle());
  EXPECT_FALSE(list->viewModel()->hasMoreData());
  EXPECT_EQ(footer(list->tableView())->state(), ZQRefreshFooter::State::NoMoreData);
}

}  // namespace
