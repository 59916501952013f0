// The lists of collections by kind: the paging rule as a table, then the page against the
// local service (kind 4 from the store with its pull, kind 5 with load-more, failures,
// row taps and notifications).
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "ads/ui/ZQNativeAdsManager.h"
#include "app/ui/ZQTBViewController.h"
#include "detail/ui/ZQCollectFlow.h"
#include "models/ZQListenCollection.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/collections/ZQBigListenCollectionCell.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/collections/ZQListenFolderListVC.h"
#include "social/ui/collections/ZQListenFolderListVCModel.h"
#include "support/TestSupport.h"
#include "tracking/ZQPageTracking.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq::test::listen_folder_list_test {
namespace {

using Model = ZQListenFolderListVCModel;
using Page = ZQListenFolderListVC;
// Requests are counted per path. In these tests kinds 5 and 6 ask the first, a pull of kind 4 asks
// the second, and kind 1 asks the third.
const QString kRecommend = QStringLiteral("/zzharu/collection/getRecommendFolders.action");
const QString kCollected = QStringLiteral("/zzharu/collection/getCollectionFolders.action");
const QString kCreated = QStringLiteral("/zzharu/collection/getFolders.action");
const QString kNoNetwork = QStringLiteral("无可用网络，请检查您的网络!");

// One record whose two ids differ, so the cursor in a request shows which of them it was taken
// from.
ZQList<ZQListenCollection> rows(qint64 collectFolderId, qint64 referId) {
  auto c = std::make_shared<ZQListenCollection>();
  c->collectFolderId = collectFolderId;
  c->referId = referId;
  return {c};
}

// The kind and the rows already held decide the whole request. An empty list gives opType H and
// cursor 0, except for kind 4. With rows(77, 9002), kinds 1, 3 and 4 continue after the
// collectFolderId, 77, while kinds 5 and 7 continue after the referId, 9002.
TEST(ListenFolderPaging, SourcePageSizeAndCursorByKind) {
  using S = Model::Source;
  const QString H = QStringLiteral("H"), T = QStringLiteral("T");
  struct Case {
    qint64 kind;
    bool later;
    Model::PageRequest expected;
  };
  // Kind 4 is the one that changes source: with no rows it reads the local store, without size or
  // opType, and with rows it asks for collected folders in pages of 200. For the public kinds the
  // last number is the kind less 4, so 5 gives 1, 6 gives 2 and 7 gives 3.
  const Case cases[] = {
      {1, false, {S::CreatedFolders, 1, 20, 0, H, 0}},   {1, true, {S::CreatedFolders, 1, 20, 77, T, 0}},
      {2, false, {S::CollectedFolders, 2, 200, 0, H, 0}}, {3, true, {S::CreatedFolders, 1, 20, 77, T, 0}},
      {4, false, {S::LocalCollected, 0, 0, 0, QString(), 0}}, {4, true, {S::CollectedFolders, 2, 200, 77, T, 0}},
      {5, false, {S::PublicFolders, 0, 20, 0, H, 1}},     {5, true, {S::PublicFolders, 0, 20, 9002, T, 1}},
      {6, false, {S::PublicFolders, 0, 20, 0, H, 2}},     {7, true, {S::PublicFolders, 0, 20, 9002, T, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Model::pageRequest(c.kind, c.later ? rows(77, 9002) : ZQList<ZQListenCollection>()), c.expected)
        << c.kind << (c.later ? " later" : " first");
  }
  Model model;
  // Kind 1 gets neither refresh view, kind 4 the head one alone, and kinds 5 and 7 the tail one
  // alone. A change to the kind ranges has to keep head and tail from overlapping here.
  for (qint64 kind : {1, 4, 5, 7}) {
    model.folderType = kind;
    EXPECT_EQ(model.checkNeedShowHeadRefreshView(), kind == 4);
    EXPECT_EQ(model.checkNeedShowTailRefreshView(), kind > 4);
    EXPECT_EQ(model.checkIsHotFolder(), kind > 4);
  }
}

class ListenFolderListTest : public SocialUiTest {
 protected:
  // The ads manager is shared by the whole process, so a provider left in it would add an ad row
  // to the lists of later tests and upset their row counts.
  void TearDown() override {
    ZQNativeAdsManager::shareNativeAdsManager().setShowOrderProvider(nullptr);
    SocialUiTest::TearDown();
  }
  Page* open(qint64 kind) {
    auto* page = new Page(kind);
    page->setTitle(QStringLiteral("我收藏的听单"));
    showPushed(page);
    return page;
  }
  // Asks the table and not the model, so an ad row is counted too.
  int shownRows(Page* page) { return page->folderListTV()->numberOfRowsInSection(0); }
  // A row that is not a collection cell, or has no collection yet, gives an empty name, so a wrong
  // row fails the comparison instead of crashing.
  QString rowName(Page* page, int row) {
    auto* cell = qobject_cast<ZQBigListenCollectionCell*>(driver->cellAt(page->folderListTV(), {0, row}));
    return cell && cell->listenCollection() ? cell->listenCollection()->collectionName : QString();
  }
  // True when the given view has its hidden flag off and the other three have theirs on. A second
  // view left showing fails it just as the wrong view does.
  bool onlyShows(Page* page, ui::View* view) {
    const QList<ui::View*> all = {page->folderListTV(), page->dataLoadingV(), page->dataErrorV(), page->emptyView()};
    for (ui::View* v : all)
      if (v->isHidden() != (v != view)) return false;
    return true;
  }
};

TEST_F(ListenFolderListTest, KindFourWithNothingStoredShowsTheEmptyViewWithoutARequest) {
  Page* page = open(4);
  driver->settle();
  EXPECT_EQ(page->viewShowType.get(), Page::ShowEmpty);
  EXPECT_TRUE(onlyShows(page, page->emptyView()));
  EXPECT_TRUE(driver->findByText(QStringLiteral("还没有任何听单")));
  // Work still queued is run before the requests are counted, since a request sent from the queue
  // would otherwise be missed by a count of zero.
  drainMainQueue();
  EXPECT_EQ(received(kCollected).size(), 0);
  EXPECT_TRUE(header(page->folderListTV()));
  EXPECT_FALSE(footer(page->folderListTV()));
  EXPECT_TRUE(driver->findByText(QStringLiteral("我收藏的听单")));
  // The kind goes into the tracking parameters first, so pages of different kinds can be told
  // apart there.
  EXPECT_EQ(pageTrackingState(page).trackingParams, QVariant(QVariantList{qint64(4), qint64(0)}));
}

TEST_F(ListenFolderListTest, KindFourPullsOfflineAndOnlineAndAnEmptyReplyKeepsTheRows) {
  storeCollectedFolder(801, QStringLiteral("本地的"));
  Page* page = open(4);
  ASSERT_EQ(shownRows(page), 1);
  EXPECT_EQ(rowName(page, 0), QStringLiteral("本地的"));
  // The table's own row height and the height the page answers for a row are two separate values,
  // 80 and 85, and both are fixed here.
  EXPECT_EQ(page->folderListTV()->rowHeight(), 80);
  EXPECT_EQ(page->heightForRowAtIndexPath(page->folderListTV(), {0, 0}), 85);

  // Without a network the pull ends by itself: the message shows, the header stops refreshing and
  // nothing reaches the service.
  network->setStatus(NetworkInfo::NotReachable);
  driver->pullToRefresh(page->folderListTV(), 120);
  driver->settle();
  EXPECT_TRUE(driver->findByText(kNoNetwork));
  EXPECT_FALSE(header(page->folderListTV())->isRefreshing());
  drainMainQueue();
  EXPECT_EQ(received(kCollected).size(), 0);

  network->setStatus(NetworkInfo::ReachableViaWiFi);
  // A successful reply with no entries. It must not be taken as an order to clear the list, so the
  // stored row and ShowList stay.
  answerNext(kCollected, QStringLiteral(R"({"status":0,"msg":"成功","count":0,"list":[]})"));
  driver->pullToRefresh(page->folderListTV(), 120);
  // The arrival of the request is awaited before the header, because a header at rest would not
  // prove that anything had been asked.
  ASSERT_TRUE(spinUntil([&] { return received(kCollected).size() == 1; }));
  ASSERT_TRUE(spinUntil([&] { return !header(page->folderListTV())->isRefreshing(); }));
  EXPECT_EQ(shownRows(page), 1);
  EXPECT_EQ(page->viewShowType.get(), Page::ShowList);

  // This pull gets the service's own reply. The count goes from 1 to 2, and the first row is no
  // longer the stored one.
  driver->pullToRefresh(page->folderListTV(), 120);
  ASSERT_TRUE(spinUntil([&] { return received(kCollected).size() == 2; }));
  ASSERT_TRUE(spinUntil([&] { return shownRows(page) == 2; }));
  // A pull asks from the head, H and 0, although rows are on show. The paging rule for kind 4 with
  // rows would have given T and the last collectFolderId.
  EXPECT_TRUE(hasParams(lastParams(kCollected), {{QStringLiteral("userId"), QStringLiteral("3001")},
                                                {QStringLiteral("opType"), QStringLiteral("H")},
                                                {QStringLiteral("referId"), QStringLiteral("0")},
                                                {QStringLiteral("size"), QStringLiteral("200")}}));
  EXPECT_EQ(rowName(page, 0), QStringLiteral("通勤路上"));
}

// The requests build on each other: the first gives 2 rows, the second asks after 9002 and adds
// one, the third asks after 9003 and adds none. The received counts further down are totals since
// the page opened, so a step added in between shifts them.
TEST_F(ListenFolderListTest, KindFiveLoadsMoreAfterTheLastReferIdUntilNoMoreData) {
  Page* page = open(5);
  ASSERT_TRUE(spinUntil([&] { return page->viewShowType.get() == Page::ShowList; }));
  EXPECT_EQ(shownRows(page), 2);
  EXPECT_TRUE(hasParams(lastParams(kRecommend), {{QStringLiteral("type"), QStringLiteral("1")},
                                                {QStringLiteral("size"), QStringLiteral("20")},
                                                {QStringLiteral("opType"), QStringLiteral("H")},
                                                {QStringLiteral("referId"), QStringLiteral("0")}}));
  EXPECT_FALSE(header(page->folderListTV()));
  ZQRefreshFooter* tail = footer(page->folderListTV());
  ASSERT_TRUE(tail);

  page->footerRefresh();
  ASSERT_TRUE(spinUntil([&] { return shownRows(page) == 3; }));
  EXPECT_TRUE(hasParams(lastParams(kRecommend), {{QStringLiteral("opType"), QStringLiteral("T")},
                                                {QStringLiteral("referId"), QStringLiteral("9002")}}));
  // A page that brought rows puts the footer back to Idle, from which more can be loaded.
  EXPECT_EQ(tail->state(), ZQRefreshFooter::State::Idle);

  // Nothing is left after 9003, so the state of the footer changes and the three rows stay.
  page->footerRefresh();
  ASSERT_TRUE(spinUntil([&] { return received(kRecommend).size() == 3; }));
  ASSERT_TRUE(spinUntil([&] { return tail->state() == ZQRefreshFooter::State::NoMoreData; }));
  EXPECT_TRUE(hasParams(lastParams(kRecommend), {{QStringLiteral("referId"), QStringLiteral("9003")}}));
  EXPECT_EQ(shownRows(page), 3);

  // A failing page keeps the rows and the state.
  failNext(kRecommend, QStringLiteral("code=9"));
  // Called directly, footerRefresh sends a request even while the footer stands at NoMoreData,
  // which makes this the fourth.
  page->footerRefresh();
  // The failure leaves no visible change to wait for. The test therefore waits for the request to
  // arrive, for it to finish and for the queue to empty, and only then checks that rows and state
  // are as before.
  ASSERT_TRUE(spinUntil([&] { return received(kRecommend).size() == 4; }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  driver->settle();
  EXPECT_EQ(shownRows(page), 3);
  EXPECT_EQ(page->viewShowType.get(), Page::ShowList);
  // The last row has no bottom line.
  auto* last = qobject_cast<ZQBigListenCollectionCell*>(driver->cellAt(page->folderListTV(), {0, 2}));
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->bottomLine()->isHidden());

  // Offline the footer shows the same message as a pull does, and the total stays at 4.
  network->setStatus(NetworkInfo::NotReachable);
  page->footerRefresh();
  driver->settle();
  EXPECT_TRUE(driver->findByText(kNoNetwork));
  drainMainQueue();
  EXPECT_EQ(received(kRecommend).size(), 4);
}

TEST_F(ListenFolderListTest, AFailingFirstPageShowsTheErrorViewWhoseButtonReloads) {
  // Scripted before the page opens, because the page sends its first request on loading.
  failNext(kRecommend, QStringLiteral("code=9"));
  Page* page = open(6);
  // With no rows to keep, a failure takes over the page, unlike a failing later page, which leaves
  // the list in place.
  ASSERT_TRUE(spinUntil([&] { return page->viewShowType.get() == Page::ShowError; }));
  driver->settle();
  EXPECT_TRUE(onlyShows(page, page->dataErrorV()));
  ASSERT_TRUE(driver->tap(page->dataErrorV()->reloadButton()));
  ASSERT_TRUE(spinUntil([&] { return page->viewShowType.get() == Page::ShowList; }));
  // The reload asks for the same kind again: 6 less 4 gives type 2.
  EXPECT_TRUE(hasParams(lastParams(kRecommend), {{QStringLiteral("type"), QStringLiteral("2")}}));
  EXPECT_EQ(shownRows(page), 2);
}

TEST_F(ListenFolderListTest, ASecondPageOfKindOneAsksAfterTheLastCollectFolderId) {
  Model model;
  model.folderType = 1;
  // The ids are 55 and 9, so a referId of 55 in the request proves that the collectFolderId was
  // used.
  model.dataSource = rows(55, 9);
  bool done = false;
  // The flag is set only by a non-null list. A reply with an error leaves it false, and the wait
  // below fails.
  model.requstListenFolderListData([&](const ZQList<ZQListenCollection>* page, const ZQErrorPtr&) { done = page; });
  ASSERT_TRUE(spinUntil([&] { return done; }));
  EXPECT_TRUE(hasParams(lastParams(kCreated), {{QStringLiteral("referId"), QStringLiteral("55")},
                                              {QStringLiteral("opType"), QStringLiteral("T")},
                                              {QStringLiteral("userId"), QStringLiteral("3001")},
                                              {QStringLiteral("size"), QStringLiteral("20")}}));
  // The test never sets folderUserId. The model fills it with the id of the signed-in user, the
  // same one sent as userId.
  EXPECT_EQ(model.folderUserId, 3001);
}

// The view type follows from the author of the collection: 1 for somebody else's, 0 when authorId
// equals the signed-in user's 3001. Both are tried on one row of the same page.
TEST_F(ListenFolderListTest, RowTapsOpenTheDetailWithItsViewTypeOnTheRightStack) {
  auto own = storeCollectedFolder(802, QStringLiteral("别人的"));
  Page* page = open(4);
  ASSERT_EQ(shownRows(page), 1);
  ASSERT_TRUE(driver->tap(driver->cellAt(page->folderListTV(), {0, 0})));
  driver->settle();
  auto* detail = qobject_cast<ZQListenCollectionDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->detailViewType(), 1);
  EXPECT_EQ(detail->listenCollection()->folderId, 802);
  // The list has to be on top again before its row can be tapped a second time.
  nav->popViewController(false);
  driver->settle();
  // Changes the record the page holds, with no reload, so the view type must be worked out at the
  // tap and not when the row was made.
  page->vcModel()->dataSource.first()->authorId = 3001;
  ASSERT_TRUE(driver->tap(driver->cellAt(page->folderListTV(), {0, 0})));
  driver->settle();
  detail = qobject_cast<ZQListenCollectionDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->detailViewType(), 0);
}

TEST_F(ListenFolderListTest, PublicKindsPushOntoTheSelectedTabAndTakeAnAdOnlyInsideTheRows) {
  auto* tabs = new ZQTBViewController;
  ui::ViewController::setRootViewController(window.get(), tabs);
  driver->settle();
  ui::NavigationController* tabNav = tabs->currentSelectedNavigationController();
  ASSERT_TRUE(tabNav);
  auto* page = new Page(5);
  // The page gets a navigation controller of its own that is not in the window. This tells the two
  // stacks apart: the detail must land on the selected tab's, and this one must still have the
  // page on top.
  ui::NavigationController own(page);
  // The page is never shown, so asking for its view is what loads it and starts the request.
  page->view();
  ASSERT_TRUE(spinUntil([&] { return page->viewShowType.get() == Page::ShowList; }));
  // The row is chosen through the delegate method, as a page outside the window cannot be tapped.
  page->didSelectRowAtIndexPath(page->folderListTV(), {0, 0});
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQListenCollectionDetailVC*>(tabNav->topViewController()));
  EXPECT_EQ(own.topViewController(), page);

  auto& ads = ZQNativeAdsManager::shareNativeAdsManager();
  struct Case {
    qint64 answer;
    int rows;
  };
  // There are two collections. Answers 1 and 2 place an ad between them or after the last, making
  // 3 rows, while -1, 3 and 99 fall outside and leave 2.
  for (const Case& c : {Case{-1, 2}, Case{1, 3}, Case{2, 3}, Case{3, 2}, Case{99, 2}}) {
    ads.setShowOrderProvider([&c](qint64) { return c.answer; });
    page->folderListTV()->reloadData();
    EXPECT_EQ(shownRows(page), c.rows) << c.answer;
  }
  // With an answer of 1 the rows are the first collection, the ad, then the second collection. Row
  // 2 therefore has to be mapped back to entry 1 of a data source that holds only two.
  ads.setShowOrderProvider([](qint64) { return 1; });
  page->folderListTV()->reloadData();
  driver->settle();
  // The collection after the ad row is the second one.
  // The table's own cell: one asked of the data source directly would be nobody's.
  auto* cell = qobject_cast<ZQBigListenCollectionCell*>(driver->cellAt(page->folderListTV(), ui::IndexPath(0, 2)));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->listenCollection()->folderId, 602);
  // Earlier calls are dropped so that the list compared below holds nothing but the tap.
  ads.clearRecordedCalls();
  page->didSelectRowAtIndexPath(page->folderListTV(), {0, 1});
  EXPECT_EQ(ads.recordedCalls(), QStringList{QStringLiteral("click:nil")});
}

// Both pages stay alive throughout, so each notification reaches them together and any difference
// comes from their kind.
TEST_F(ListenFolderListTest, NotificationsRefillKindFourOnlyAndRedrawWithoutFetching) {
  storeCollectedFolder(803, QStringLiteral("第一"));
  Page* four = open(4);
  auto* five = new Page(5);
  ui::NavigationController other(five);
  five->view();
  ASSERT_TRUE(spinUntil([&] { return five->viewShowType.get() == Page::ShowList; }));
  // The count before the notifications; the later check compares with it and so does not depend on
  // how many requests the opening took.
  const qsizetype recommendRequests = received(kRecommend).size();
  ASSERT_EQ(shownRows(four), 1);

  storeCollectedFolder(804, QStringLiteral("第二"));
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kCollectionItemsChangedNotification));
  driver->settle();
  // Kind 4 reads the store again and finds both folders. Kind 5 does not come from the store and
  // keeps the two rows it was sent.
  EXPECT_EQ(shownRows(four), 2);
  EXPECT_EQ(five->vcModel()->dataSource.size(), 2);

  // A change of user redraws the pages but starts no request on either path.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  driver->settle();
  drainMainQueue();
  EXPECT_EQ(received(kRecommend).size(), recommendRequests);
  EXPECT_EQ(received(kCollected).size(), 0);

  // viewShowType re-applies on an assignment of the same value.
  four->emptyView()->setHidden(false);
  // The value is ShowList already. A setter that returned early on an equal value would leave the
  // empty view on top of the rows.
  four->viewShowType = Page::ShowList;
  EXPECT_TRUE(four->emptyView()->isHidden());
}

}  // namespace
}  // namespace zq::test::listen_folder_list_test
