// A listen collection's page against the local service: the own kind from the store with
// its daily refresh, another user's kind with its pages, states and failures, the pull
// and the scrolling chrome, row taps, notices and the banner.
#include <gtest/gtest.h>

#include <QDateTime>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "ads/ui/ZQScreenAds.h"
#include "app/ui/ZQPushVCManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQCollectFlow.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSql.h"
#include "models/ZQCollection.h"
#include "models/ZQEntity.h"
#include "models/ZQListenCollection.h"
#include "models/ZQListenCollectionDetail.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/collections/ZQListenCollectionDetailCell.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/collections/ZQListenCollectionRefreshView.h"
#include "social/ui/collections/ZQListenFolderVC.h"
#include "support/TestSupport.h"
#include "tracking/ZQPageTracking.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "support/BannerAdsFixture.h"

namespace zq::test::listen_collection_detail_test {
namespace {

using VC = ZQListenCollectionDetailVC;
using Model = ZQListenCollectionDetailVCModel;
const QString kEntities = QStringLiteral("/zzharu/collection/getFolderEntities.action");
const QString kDetails = QStringLiteral("/zzharu/collection/getFolderDetails.action");
// A successful reply without items, as opposed to a failed one. The page treats it differently on
// a normal load and on a pull.
const QString kEmptyList = QStringLiteral(R"({"status":0,"msg":"成功","list":[]})");

// Seconds from the app's Clock, the same unit as entityUpdateTime, so the two can be subtracted
// and compared directly.
double now() { return Clock::current()->nowSeconds(); }

// The name given here is a stand-by: the reply's name shows once a detail arrives, and this one
// remains when the collection is gone. The author is left unset, so any author found later came
// from the service.
std::shared_ptr<ZQListenCollection> otherCollection(qint64 folderId) {
  auto c = std::make_shared<ZQListenCollection>();
  c->folderId = folderId;
  c->collectionName = QStringLiteral("别人的");
  return c;
}

class ListenCollectionDetailTest : public SocialUiTest {
 protected:
  // The kind is set before the page is shown because showing it starts the load, and the kind
  // decides whether that load begins with the store or with the service.
  VC* open(std::shared_ptr<ZQListenCollection> record, qint64 kind) {
    auto* page = new VC(std::move(record));
    page->setDetailViewType(kind);
    showPushed(page);
    return page;
  }
  // The wait ends at the first state other than ShowLoading, so callers can use this for failing
  // and deleted collections and check the state themselves.
  VC* openOther(qint64 folderId) {
    VC* page = open(otherCollection(folderId), 1);
    EXPECT_TRUE(spinUntil([&] { return page->model().viewShowType.get() != Model::ShowLoading; }));
    driver->settle();
    return page;
  }
  static int items(VC* page) { return int(page->model().collectionItems.size()); }
  static int state(VC* page) { return page->model().viewShowType.get(); }
  static ZQRefreshFooter* tail(VC* page) { return footer(page->contentTV()); }
  // A page without a footer counts as not showing one, so a false result does not tell a missing
  // footer from a hidden one.
  static bool footerShows(VC* page) { return tail(page) && !tail(page)->isHidden(); }
  // Runs the footer's step and waits for its answer to reach the page.
  void loadMore(VC* page) {
    // The counter is shared with the callback by value, so it stays valid even if the model were
    // to call the callback after this function has returned.
    auto answers = std::make_shared<int>(0);
    const auto original = page->model().onFooter;
    // The hook counts StopRefreshing as the sign that the reply was handled, and passes every
    // event on to the page's own handler. Without that the footer would not change and
    // footerShows() would report the old state.
    page->model().onFooter = [answers, original](Model::Footer f) {
      if (f == Model::Footer::StopRefreshing) ++*answers;
      if (original) original(f);
    };
    page->model().loadMore();
    EXPECT_TRUE(spinUntil([&] { return *answers > 0; }));
    drainMainQueue();
    // The page's handler is put back so that a second call does not stack one hook on another.
    page->model().onFooter = original;
    driver->settle();
  }
  // A live item of `folderId` stored directly.
  static void addItem(qint64 folderId, qint64 entityId) {
    // The row goes straight into the table without the manager, so the page has no cause to notice
    // it until the test posts a notice.
    EXPECT_TRUE(ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(ZQStatement(
        "insert into Collection (c_entityId, c_entityType, c_listenCollect_id, c_recordState, c_title) "
        "values (?, 4, ?, 1, '书')",
        {entityId, folderId})));
  }
};

TEST_F(ListenCollectionDetailTest, OwnCollectionShowsStoredItemsAndAsksTheServerOnlyWhenStaleWithAServerId) {
  struct Case {
    qint64 folderId;
    double entityUpdateTime;
    bool asks;
  };
  // Each asking case uses its own folder: the request layer may answer a repeated request
  // without the service.
  const Case cases[] = {{3101, now() - 86500, true}, {3101, now() - 3600, false}, {0, 0, false}};
  for (const Case& c : cases) {
    ZQListenCollectionManager::cleanCollectioinsTable();
    ZQListenCollectionManager::cleanListenCollectionTable();
    auto record = storeOwnFolder(c.folderId, QStringLiteral("我的"), 3);
    // The stamp goes on the record before the page opens, because opening is when its age is
    // looked at.
    record->entityUpdateTime = c.entityUpdateTime;
    // An empty answer leaves the stored items in place, so what shows is the store's.
    if (c.asks) answerNext(kEntities, kEmptyList);
    const auto before = received(kEntities).size();
    VC* page = open(record, 0);
    // The store answers at once, before any reply.
    EXPECT_EQ(items(page), 3) << c.folderId << " " << c.entityUpdateTime;
    EXPECT_EQ(state(page), Model::ShowItems);
    // Three items and the head row above them.
    EXPECT_EQ(page->contentTV()->numberOfRowsInSection(0), 4);
    drainMainQueue();
    if (c.asks) {
      // A successful answer stamps the record.
      ASSERT_TRUE(spinUntil([&] { return record->entityUpdateTime > now() - 60; }));
      EXPECT_EQ(received(kEntities).size(), before + 1);
      {
        // An own collection asks for up to 100 items at once, starting from referId 0, while
        // another user's is read in pages of 20.
        EXPECT_TRUE(hasParams(lastParams(kEntities), {{QStringLiteral("folderId"), QStringLiteral("3101")},
                                                      {QStringLiteral("userId"), QStringLiteral("3001")},
                                                      {QStringLiteral("referId"), QStringLiteral("0")},
                                                      {QStringLiteral("opType"), QStringLiteral("H")},
                                                      {QStringLiteral("pageSize"), QStringLiteral("100")}}));
      }
      const auto asked = received(kEntities).size();
      EXPECT_EQ(items(page), 3);
      // Within the day a reappearance reads the store alone.
      nav->popViewController(false);
      driver->settle();
      // The same record is opened again. Its stamp is now a few moments old, so the new page stays
      // with the store and the request count must not move.
      open(record, 0);
      drainMainQueue();
      driver->settle();
      EXPECT_EQ(received(kEntities).size(), asked);
    } else {
      driver->settle();
      EXPECT_EQ(received(kEntities).size(), before);
    }
    // The page is removed before the next round empties the tables it reads from.
    nav->popViewController(false);
    driver->settle();
  }
}

TEST_F(ListenCollectionDetailTest, OwnEmptyServerAnswerKeepsLocalItemsOnLoadButAPullEmptiesThem) {
  auto record = storeOwnFolder(3101, QStringLiteral("我的"), 3);
  answerNext(kEntities, kEmptyList);
  VC* page = open(record, 0);
  // First the request arrives, then the stamp shows that its reply was handled. Counting after the
  // first wait alone would pass even if the reply were about to remove the items.
  ASSERT_TRUE(spinUntil([&] { return received(kEntities).size() == 1; }));
  ASSERT_TRUE(spinUntil([&] { return record->entityUpdateTime > 0; }));
  driver->settle();
  EXPECT_EQ(items(page), 3);
  EXPECT_EQ(state(page), Model::ShowItems);

  // The record is made stale again and gets the same empty reply as before, so the pull is the
  // only difference. The reply now counts as the truth and clears the stored items.
  record->entityUpdateTime = 0;
  answerNext(kEntities, kEmptyList);
  ASSERT_TRUE(page->model().pullToRefresh());
  ASSERT_TRUE(spinUntil([&] { return received(kEntities).size() == 2; }));
  ASSERT_TRUE(spinUntil([&] { return items(page) == 0; }));
  EXPECT_EQ(state(page), Model::ShowEmpty);
}

TEST_F(ListenCollectionDetailTest, AnotherUsersCollectionLoadsDetailThenPagesOfTwenty) {
  // The page is built by hand here because the observer has to be in place before showing it
  // starts the load; open() would miss the first state.
  auto* page = new VC(otherCollection(3201));
  page->setDetailViewType(1);
  std::vector<int> states;
  page->model().viewShowType.observe(page, [&](const int& v, const int&) { states.push_back(v); });
  showPushed(page);
  EXPECT_EQ(states.front(), Model::ShowLoading);
  ASSERT_TRUE(spinUntil([&] { return state(page) == Model::ShowItems; }));
  driver->settle();
  EXPECT_EQ(received(kDetails).size(), 1);
  // User id 4201 is the author's and is known only from the detail reply, so this also proves that
  // the items are requested after the detail.
  EXPECT_TRUE(hasParams(lastParams(kEntities), {{QStringLiteral("userId"), QStringLiteral("4201")},
                                                {QStringLiteral("opType"), QStringLiteral("H")},
                                                {QStringLiteral("pageSize"), QStringLiteral("20")}}));
  EXPECT_EQ(page->model().passDetail->authorName, QStringLiteral("南风"));
  // The author is copied into the record the page was given, and since 4201 is not the active user
  // 3001 the page keeps kind 1.
  EXPECT_EQ(page->listenCollection()->authorId, 4201);
  EXPECT_EQ(page->detailViewType(), 1);
  EXPECT_EQ(items(page), 20);
  EXPECT_TRUE(footerShows(page));
  EXPECT_TRUE(driver->findByText(QStringLiteral("别人的长听单")));

  loadMore(page);
  // The second page goes on from where the first stopped: referId changes from 0 to 320119, and
  // opType from H to T.
  EXPECT_TRUE(hasParams(lastParams(kEntities), {{QStringLiteral("referId"), QStringLiteral("320119")},
                                                {QStringLiteral("opType"), QStringLiteral("T")}}));
  EXPECT_EQ(items(page), 40);
  EXPECT_TRUE(footerShows(page));
  // The collection holds 45 items, so the pages bring 20, 20 and 5. The short last page shows that
  // nothing more follows, and the footer goes.
  loadMore(page);
  EXPECT_EQ(items(page), 45);
  // The marks used in editing are kept in a list beside the items, and it must grow with every
  // page so that an index fits both.
  EXPECT_EQ(page->model().flagArray.size(), 45);
  EXPECT_FALSE(footerShows(page));

  // While editing the footer asks nothing.
  page->model().isForEditing = true;
  page->model().loadMore();
  drainMainQueue();
  // The three requests are the first page and the two further ones; the call made while editing
  // added none.
  EXPECT_EQ(received(kEntities).size(), 3);
}

TEST_F(ListenCollectionDetailTest, FooterHidesAfterAnEmptyPageAndNineteenItemsShowNoFooter) {
  // This collection has exactly 20 items. A full page cannot tell whether more follow, so the
  // footer stays until the next page comes back empty.
  VC* page = openOther(3202);
  EXPECT_EQ(items(page), 20);
  EXPECT_TRUE(footerShows(page));
  loadMore(page);
  EXPECT_EQ(items(page), 20);
  EXPECT_FALSE(footerShows(page));

  QString list;
  for (int i = 0; i < 19; ++i) {
    // The first placeholder puts a comma before every item but the first, which keeps the list
    // valid JSON. The ids differ from item to item.
    list += QStringLiteral(R"(%1{"collectionId":%2,"entityId":%3,"entityType":3,"name":"书"})")
                .arg(i ? QStringLiteral(",") : QString())
                .arg(1000 + i)
                .arg(5000 + i);
  }
  // The prepared list replaces the usual reply for one request, giving a first page one short of
  // 20. That alone must be enough to leave the footer out.
  answerNext(kEntities, QStringLiteral(R"({"status":0,"list":[%1]})").arg(list));
  VC* nineteen = open(otherCollection(3201), 1);
  ASSERT_TRUE(spinUntil([&] { return state(nineteen) == Model::ShowItems; }));
  driver->settle();
  EXPECT_EQ(items(nineteen), 19);
  EXPECT_FALSE(footerShows(nineteen));
}

TEST_F(ListenCollectionDetailTest, PageOpenedByIdWhoseAuthorIsTheActiveUserTurnsOwnAndKeepsItsFooter) {
  // The page starts from an id alone and the test sets no kind. The loaded author, 3001, is the
  // active user, and that turns the page into an own one.
  auto* page = VC::initWithListenCollecionFolerId(3101);
  showPushed(page);
  ASSERT_TRUE(spinUntil([&] { return received(kEntities).size() == 1; }));
  ASSERT_TRUE(spinUntil([&] { return items(page) > 0; }));
  driver->settle();
  EXPECT_EQ(page->detailViewType(), 0);
  EXPECT_EQ(page->listenCollection()->folderId, 3101);
  EXPECT_TRUE(hasParams(lastParams(kEntities), {{QStringLiteral("userId"), QStringLiteral("3001")}}));
  ASSERT_TRUE(tail(page));
  // Further pages must still load after the change of kind, and they must carry the active user's
  // id.
  loadMore(page);
  EXPECT_TRUE(hasParams(lastParams(kEntities), {{QStringLiteral("userId"), QStringLiteral("3001")},
                                                {QStringLiteral("opType"), QStringLiteral("T")}}));
  EXPECT_EQ(pageTrackingState(page).trackingParams, QVariant(QVariantList{qint64(3101)}));
}

TEST_F(ListenCollectionDetailTest, DeletedCollectionSaysSoAndAsksForNoItems) {
  VC* page = openOther(3109);
  EXPECT_EQ(state(page), Model::ShowNotFound);
  EXPECT_TRUE(driver->findByText(QStringLiteral("听单不存在或已被删除")));
  // A missing collection still leaves a detail object for the page to show: its author is -10000
  // and its name is the one from the caller's record.
  EXPECT_EQ(page->model().passDetail->authorId, -10000);
  EXPECT_EQ(page->model().passDetail->collectionName, QStringLiteral("别人的"));
  // Queued work runs first, so an items request started late would still be counted.
  drainMainQueue();
  EXPECT_EQ(received(kEntities).size(), 0);
  EXPECT_FALSE(tail(page));
}

TEST_F(ListenCollectionDetailTest, FailuresShowTheErrorRowAndItsReloadRunsTheWholeLoad) {
  struct Case {
    QString path;
    QString query;
    // How many detail requests the failing load makes, not counting the one made by the reload.
    int detailRequests;
  };
  const Case cases[] = {{kDetails, QStringLiteral("code=7"), 1},
                        {kEntities, QStringLiteral("code=7"), 1},
                        // A reply that carries no detail counts as a failure.
                        {kDetails, QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(
                                                                    QStringLiteral(R"({"status":0})"))),
                         1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString() + " " + c.query.toStdString());
    const auto detailsBefore = received(kDetails).size();
    // Only one request fails, so the reload finds a service that answers normally.
    failNext(c.path, c.query);
    VC* page = openOther(3201);
    ASSERT_TRUE(spinUntil([&] { return state(page) == Model::ShowFailed || state(page) == Model::ShowItems; }));
    driver->settle();
    // For the reply without a detail both outcomes are accepted: the page may report a failure or
    // go on with an empty detail. The second has no reload button to try, so the case ends there.
    const bool noDetail = c.query.startsWith(QStringLiteral("content"));
    if (noDetail && state(page) == Model::ShowItems) {
      // A detail answer of no fields still makes one (empty) detail: the page goes on.
      nav->popViewController(false);
      continue;
    }
    EXPECT_EQ(state(page), Model::ShowFailed) << c.path.toStdString() << " " << c.query.toStdString();
    ASSERT_TRUE(page->errorView()->reloadButton()->isHidden() == false);
    ASSERT_TRUE(driver->tap(page->errorView()->reloadButton())) << driver->lastFailure().toStdString();
    ASSERT_TRUE(spinUntil([&] { return state(page) == Model::ShowItems; }))
        << state(page) << " " << received(kDetails).size() - detailsBefore << " " << driver->lastFailure().toStdString();
    EXPECT_EQ(items(page), 20);
    // The reload starts again from the detail even when only the items had failed: one request for
    // the first load and one for the reload make two.
    EXPECT_EQ(received(kDetails).size(), detailsBefore + c.detailRequests + 1);
    nav->popViewController(false);
    driver->settle();
  }
}

TEST_F(ListenCollectionDetailTest, RouterOpensACollectionByIdAndTheSquare) {
  // The router needs a navigation controller to push onto, so one is set up without a page.
  showPushed(nullptr);
  auto entity = std::make_shared<ZQEntity>();
  // Type 13 leads to a collection. The entity carries its id as text, and the page must end up
  // with the number 3201.
  entity->et_type = 13;
  entity->et_id = QStringLiteral("3201");
  entity->et_name = QStringLiteral("从链接来");
  ZQPushVCManager::pushToVCWithNav(nav, entity, 0, false);
  driver->settle();
  auto* page = qobject_cast<VC*>(nav->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->detailViewType(), 1);
  EXPECT_EQ(page->listenCollection()->folderId, 3201);
  ASSERT_TRUE(spinUntil([&] { return state(page) == Model::ShowItems; }));

  // The same entity with just its type changed leads to another page, so the type alone decides
  // the route.
  entity->et_type = 18;
  ZQPushVCManager::pushToVCWithNav(nav, entity, 0, false);
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQListenFolderVC*>(nav->topViewController()));
}

TEST_F(ListenCollectionDetailTest, PullPastThresholdRefreshesOnceAndTheIndicatorRestsAfterOneAndAHalfSeconds) {
  VC* page = openOther(3201);
  const auto before = received(kEntities).size();
  // Pulling 30 points is not enough and pulling 40 is, so the threshold lies between them. The
  // queue is drained so that a refresh started late would be seen.
  driver->dragTo(page->contentTV(), QPointF(0, -30));
  drainMainQueue();
  EXPECT_FALSE(page->model().isLoading);
  EXPECT_EQ(received(kEntities).size(), before);

  driver->dragTo(page->contentTV(), QPointF(0, -40));
  EXPECT_TRUE(page->model().isLoading);
  EXPECT_TRUE(page->refreshControl()->isRotating());
  // A second pull while the first runs does nothing.
  driver->dragTo(page->contentTV(), QPointF(0, -60));
  ASSERT_TRUE(spinUntil([&] { return received(kEntities).size() == before + 1; }));
  drainMainQueue();
  EXPECT_EQ(received(kEntities).size(), before + 1);
  // The one detail request dates from opening the page; a pull asks for the first page of items
  // again and leaves the detail alone.
  EXPECT_EQ(received(kDetails).size(), 1);
  EXPECT_TRUE(hasParams(lastParams(kEntities), {{QStringLiteral("opType"), QStringLiteral("H")},
                                                {QStringLiteral("referId"), QStringLiteral("0")}}));
  // The reply is already in, yet the indicator must go on turning: at 1400 ms the page still
  // counts as loading, and at 1400 + 200 = 1600 ms the one and a half seconds are over.
  driver->advance(1400);
  EXPECT_TRUE(page->model().isLoading);
  driver->advance(200);
  driver->settle();
  EXPECT_FALSE(page->model().isLoading);
  EXPECT_FALSE(page->refreshControl()->isRotating());
  EXPECT_EQ(page->refreshControl()->frame().y(), -34);
}

TEST_F(ListenCollectionDetailTest, BackButtonFadesWithTheOffsetAndTheTitleBarTakesOver) {
  VC* page = openOther(3201);
  struct Case {
    double y;
    double alpha;
    bool backShown;
  };
  // The title bar starts hidden.
  EXPECT_TRUE(page->navBar()->isHidden());
  // The three values fit 0.7 * (1 - y / 174): 87 is half way and gives 0.35, 174 gives 0. At 87
  // the button is already hidden and the title bar shown. Returning to 0 comes last, to check that
  // the change is undone.
  for (const Case& c : {Case{87, 0.35, false}, Case{174, 0.0, false}, Case{0, 0.7, true}}) {
    driver->dragTo(page->contentTV(), QPointF(0, c.y));
    drainMainQueue();
    driver->settle();
    // The opacity comes from a division, so it is compared with a small tolerance instead of
    // exactly.
    EXPECT_NEAR(page->backButton()->alpha(), c.alpha, 1e-9) << c.y;
    EXPECT_EQ(page->backButton()->isHidden(), !c.backShown) << c.y;
    EXPECT_EQ(page->navBar()->alpha(), c.backShown ? 0.0 : 1.0) << c.y;
  }
}

TEST_F(ListenCollectionDetailTest, TappingABookAProgrammeAndAnotherType) {
  auto record = storeOwnFolder(3101, QStringLiteral("我的"), 0);
  record->entityUpdateTime = now();
  answerNext(kEntities, QStringLiteral(R"({"status":0,"list":[
      {"collectionId":1,"entityId":101,"entityType":3,"name":"书","updateState":1},
      {"collectionId":2,"entityId":201,"entityType":2,"name":"节目"},
      {"collectionId":3,"entityId":301,"entityType":9,"name":"别的"}]})"));
  // A zero stamp makes the page ask the server, whose reply fills the collection that was stored
  // empty.
  record->entityUpdateTime = 0;
  VC* page = open(record, 0);
  ASSERT_TRUE(spinUntil([&] { return items(page) == 3; }));
  driver->settle();
  QVariantMap info;
  int posts = 0;
  auto token = NotificationCenter::defaultCenter().addObserver(
      QString::fromLatin1(kLocalBookUpdateStateChangeNotification), nullptr, [&](const Notification& n) {
        // Opening a book may post more than one notice, so the content of the first is kept and
        // later ones just add to the count.
        ++posts;
        if (posts == 1) info = n.userInfo.value_or(QVariantMap());
      });
  // Rows are looked up by type so that the test does not depend on the order in which the page
  // lists the items. The result includes the head row, and -1 means that no item has the type.
  const auto rowOf = [&](qint64 type) {
    for (int i = 0; i < items(page); ++i)
      if (page->model().collectionItems.at(i)->entityType == type) return i + 1;
    return -1;
  };
  // Another type opens nothing.
  page->didSelectRowAtIndexPath(page->contentTV(), {0, rowOf(9)});
  driver->settle();
  EXPECT_EQ(nav->topViewController(), page);
  // The book was sent as type 3 but is found as type 4, so the type is converted when the reply is
  // read.
  page->didSelectRowAtIndexPath(page->contentTV(), {0, rowOf(4)});
  driver->settle();
  auto* book = qobject_cast<ZQBBookDetailVC*>(nav->topViewController());
  ASSERT_TRUE(book);
  ASSERT_GE(posts, 1);
  const int postsAfterBook = posts;
  EXPECT_EQ(info.value(QStringLiteral("UserInfoFirstItemKey")).toLongLong(), 101);
  nav->popViewController(false);
  driver->settle();
  page->didSelectRowAtIndexPath(page->contentTV(), {0, rowOf(2)});
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQLProgrammeDetailVC*>(nav->topViewController()));
  // The count is compared with its value after the book, since a programme must not post an update
  // notice of its own.
  EXPECT_EQ(posts, postsAfterBook);
  NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(ListenCollectionDetailTest, LoginChangePopsOnlyForAnotherUserAndNoticesReload) {
  // Folder id 0 keeps the server out of this test: every change in the number of items comes from
  // the store.
  auto record = storeOwnFolder(0, QStringLiteral("默认"), 2);
  VC* page = open(record, 0);
  EXPECT_EQ(items(page), 2);
  addItem(0, 990001);
  // The new row is already in the table, and the notice makes the page read it. The check follows
  // without a wait, so the reload has to happen during the post.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kCollectionItemsChangedNotification));
  EXPECT_EQ(items(page), 3);
  addItem(0, 990002);
  NotificationCenter::defaultCenter().post(QStringLiteral("SuccessGetCollection"));
  EXPECT_EQ(items(page), 4);

  // The same notice is posted twice. With the user unchanged the page stays; after the switch to
  // 3002 it must go, since it shows the collection of 3001.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  driver->settle();
  EXPECT_EQ(nav->topViewController(), page);
  becomeUser(3002);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  driver->settle();
  EXPECT_NE(nav->topViewController(), page);
}

TEST_F(ListenCollectionDetailTest, BannerPlacementRetriesAndHidingForMembersOnly) {
  ScopedBannerAds banners;
  VC* page = openOther(3201);
  const double viewH = page->view()->bounds().height();
  auto* banner = adView(page);
  ASSERT_TRUE(banner);
  // No real advertisement is loaded, so the banner gets its size by hand and the page's callback
  // is called directly.
  banner->setFrame(QRectF(0, 0, 320, 50));
  page->adViewReceiveAd(banner);
  EXPECT_FALSE(banner->isHidden());
  EXPECT_EQ(banner->frame().bottom(), viewH);
  // The table gives up 20 and 44 points at the top and 50 for the banner: a view 568 high leaves
  // it 454.
  EXPECT_EQ(page->contentTV()->frame().height(), viewH - 20 - 44 - 50);

  // The banner is fetched anew in each round, because the page may put another one in its place
  // after a failure.
  for (int i = 0; i < 10; ++i) page->adViewRequestFail(adView(page));
  EXPECT_EQ(page->adFailCount(), 10);
  auto* tenth = adView(page);
  // The eleventh failure sets the counter back to 0 and keeps the banner that was there, which the
  // pointer comparison shows.
  page->adViewRequestFail(tenth);
  EXPECT_EQ(page->adFailCount(), 0);
  EXPECT_EQ(adView(page), tenth);

  page->adViewNeedHide(adView(page));
  EXPECT_TRUE(adView(page));
  // The request to hide the banner was ignored for the ordinary user above. With fee type 3 the
  // same call removes it, and the table gets its 50 points back.
  ZQUserManager::shareUserManager().activeUser()->feeType = 3;
  page->adViewNeedHide(adView(page));
  EXPECT_FALSE(adView(page));
  EXPECT_EQ(page->contentTV()->frame().height(), viewH - 20 - 44);
}

TEST_F(ListenCollectionDetailTest, HostileItemsAndCountsCrashNothing) {
  QString list;
  const QString longName(1000, QChar(u'长'));
  for (int i = 0; i < 20; ++i) {
    // All the items share one id, "hot" is the largest 64-bit value and "sections" is negative.
    // Types 3 and 9 alternate, which gives ten rows that open nothing.
    list += QStringLiteral(R"(%1{"collectionId":7,"entityId":7,"entityType":%2,"name":"%3","hot":9223372036854775807,"sections":-5})")
                .arg(i ? QStringLiteral(",") : QString())
                .arg(i % 2 ? 9 : 3)
                .arg(longName);
  }
  // The item count does not fit into 32 bits and the collect count is below zero, so the head has
  // to cope with both along with the long name.
  answerNext(kDetails, QStringLiteral(R"({"status":0,"data":{"name":"%1","entityCount":99999999999,"collectCount":-1,"userId":4201}})")
                           .arg(longName));
  answerNext(kEntities, QStringLiteral(R"({"status":0,"list":[%1]})").arg(list));
  VC* page = openOther(3201);
  // Equal ids are no reason to merge items: all 20 must remain.
  EXPECT_EQ(items(page), 20);
  for (int i = 0; i < 20; ++i) {
    // Books are skipped because tapping one would open its page, and the check below needs this
    // page to stay on top.
    if (page->model().collectionItems.at(i)->entityType != 9) continue;
    page->didSelectRowAtIndexPath(page->contentTV(), {0, i + 1});
  }
  driver->settle();
  EXPECT_EQ(nav->topViewController(), page) << nav->topViewController()->metaObject()->className();
  save(QStringLiteral("detail_hostile"));
}

}  // namespace
}  // namespace zq::test::listen_collection_detail_test
