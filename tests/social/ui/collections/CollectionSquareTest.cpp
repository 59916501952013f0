// The collections that hold an entity, a collection's comment page, the collection square
// with its cache and gateway request, and the more page with its native-ad calls.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "SocialUiSupport.h"
#include "API/ZQBatchOperationApi.h"
#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "ads/ui/ZQNativeAdsManager.h"
#include "data/ZQCacheHelper.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "mine/ui/ZQMoreHeaderCell.h"
#include "models/ZQListenCollection.h"
#include "models/ZQListenCollectionDetail.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/collections/ZQEntityInFolderVC.h"
#include "social/ui/collections/ZQListenCollectionCommentHeadView.h"
#include "social/ui/collections/ZQListenCollectionCommentVC.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/collections/ZQListenFolderListVC.h"
#include "social/ui/collections/ZQListenFolderVC.h"
#include "social/ui/collections/ZQListenFolderVCModel.h"
#include "social/ui/collections/ZQMoreListenFolderVC.h"
#include "social/ui/collections/ZQRecommendFolderCell.h"
#include "social/ui/groups/ZQRecommendGroupItem.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "support/TestSupport.h"
#include "tracking/ZQPageTracking.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq::test::collection_square_test {
namespace {

const QString kByEntity = QStringLiteral("/zzharu/collection/getFolderByEntity.action");
const QString kDetails = QStringLiteral("/zzharu/collection/getFolderDetails.action");
const QString kComments = QStringLiteral("/zzharu/interactclient/GetBookComment.action");
const QString kFolders = QStringLiteral("/zzharu/collection/getRecommendFolders.action");
// Both folder lists travel inside one call to this path, yet the service also logs each under
// kFolders. Tests count round trips here and lists there.
const QString kGateway = QStringLiteral("/zzharu/gateway/batchOperation.action");
const QString kTable = QString::fromLatin1(ZQCacheHelper::kListenFolderTable);

// ---- collections that hold an entity ----

class EntityInFolderTest : public SocialUiTest {
 protected:
  // Returns without waiting for the answer, so a failure must be arranged before the call and the
  // resulting state waited for after it.
  ZQEntityInFolderVC* open(qint64 entityId) {
    auto* page = new ZQEntityInFolderVC(1, entityId);
    showPushed(page);
    return page;
  }
};

// Opens the page for entities with no holder, one holder and a full request's worth, and checks
// that the view state, the row count and the two views agree each time.
TEST_F(EntityInFolderTest, HoldersByCountOneRequestOfTwentyAndTheirStates) {
  struct Case {
    qint64 entityId;
    int rows;
    int state;
  };
  // 142 has no holders, 141 has one, and 143 fills the 20 rows that the request asks for, the case
  // where a second page might be expected.
  for (const Case& c : {Case{142, 0, ZQEntityInFolderVC::ShowEmpty}, Case{141, 1, ZQEntityInFolderVC::ShowList},
                        Case{143, 20, ZQEntityInFolderVC::ShowList}}) {
    SCOPED_TRACE(c.entityId);
    // The request log keeps growing over the loop, so each case counts from where the one before
    // it ended.
    const auto before = received(kByEntity).size();
    auto* page = open(c.entityId);
    ASSERT_TRUE(spinUntil([&] { return page->viewShowType.get() != ZQEntityInFolderVC::ShowLoading; }));
    driver->settle();
    EXPECT_EQ(page->viewShowType.get(), c.state);
    EXPECT_EQ(page->folderListTV()->numberOfRowsInSection(0), c.rows);
    // The empty view and the table take turns: with 0 rows the first is shown and the second
    // hidden, and with 1 or 20 rows the reverse.
    EXPECT_EQ(page->emptyView()->isHidden(), c.rows != 0);
    EXPECT_EQ(page->folderListTV()->isHidden(), c.rows == 0);
    EXPECT_TRUE(hasParams(lastParams(kByEntity), {{QStringLiteral("entityType"), QStringLiteral("1")},
                                                  {QStringLiteral("entityId"), QString::number(c.entityId)},
                                                  {QStringLiteral("size"), QStringLiteral("20")}}));
    // Scrolling to the end asks for nothing more.
    driver->dragTo(page->folderListTV(), QPointF(0, 2000));
    // A request caused by the scroll could still be waiting in the queue. Draining it first makes
    // the count below meaningful.
    drainMainQueue();
    EXPECT_EQ(received(kByEntity).size(), before + 1);
    // The tracking parameters are a list with the entity id as its one element, not the bare id.
    EXPECT_EQ(pageTrackingState(page).trackingParams, QVariant(QVariantList{c.entityId}));
    if (c.rows == 20) save(QStringLiteral("holders_375"));
  }
}

TEST_F(EntityInFolderTest, FailureShowsTheErrorViewAndItsReloadLoadsAgainAndRowsOpenAsAnotherUsers) {
  // Arranged before the page opens, so the first load meets the refusal and the reload that
  // follows gets a normal answer.
  failNext(kByEntity, QStringLiteral("code=9"));
  auto* page = open(143);
  ASSERT_TRUE(spinUntil([&] { return page->viewShowType.get() == ZQEntityInFolderVC::ShowError; }));
  driver->settle();
  EXPECT_FALSE(page->dataErrorV()->isHidden());
  std::vector<int> states;
  // Observed once the error is already on show, so the first recorded value belongs to the reload.
  // It must be ShowLoading, which proves the page does not jump from the error straight to the
  // list.
  page->viewShowType.observe(page, [&](const int& v, const int&) { states.push_back(v); });
  page->dataErrorV()->onButtonTouchUpInSideEvent();
  ASSERT_TRUE(spinUntil([&] { return page->viewShowType.get() == ZQEntityInFolderVC::ShowList; }));
  EXPECT_EQ(states.front(), ZQEntityInFolderVC::ShowLoading);

  // The first holder is the active user's own, and still opens as another user's.
  page->didSelectRowAtIndexPath(page->folderListTV(), {0, 0});
  driver->settle();
  auto* detail = qobject_cast<ZQListenCollectionDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->listenCollection()->folderId, 7200);
  nav->popViewController(false);
  driver->settle();
  // The two requests are the refused load and the reload. Coming back from the detail page sends
  // no third.
  EXPECT_EQ(received(kByEntity).size(), 2);
}

// ---- comment page ----

class CommentPageTest : public SocialUiTest {};

// A page given a complete record needs no detail request to fill its header. The test then covers
// the page, uncovers it and changes the login, to see what is kept and what is renewed.
TEST_F(CommentPageTest, OpenedWithADetailShowsTheHeaderAndOneCommentSectionAcrossAppearances) {
  auto detail = std::make_shared<ZQListenCollectionDetail>();
  detail->folderId = 3201;
  detail->collectionName = QStringLiteral("睡前听");
  detail->collectionCover = sharedService()->baseUrl() + QStringLiteral("/files/images/cover-2.bmp");
  detail->authorName = QStringLiteral("南风");
  detail->itemsCount = 12;
  detail->collectedCount = 3;
  detail->commentCount = 2;
  // Two minutes ago in seconds. The time part of the info line depends on the real clock, so the
  // check below compares just the end of the text, with the 12 books and 3 collectors.
  detail->updateTime = double(QDateTime::currentSecsSinceEpoch() - 120);
  auto* page = new ZQListenCollectionCommentVC;
  page->setCurListenCollectionDetail(detail);
  auto& ads = ZQNativeAdsManager::shareNativeAdsManager();
  // Cleared before the push, so the first recorded call is one that this page's appearance caused.
  ads.clearRecordedCalls();
  showPushed(page);
  // The hot comments once, and the first page of the newest.
  ASSERT_TRUE(spinUntil([&] { return received(kComments).size() == 2; }));
  driver->settle();
  // Comments are asked for by entity type 7 with the collection's id as the entity.
  EXPECT_TRUE(hasParams(lastParams(kComments), {{QStringLiteral("entityType"), QStringLiteral("7")},
                                                {QStringLiteral("entityId"), QStringLiteral("3201")}}));
  ZQCommentHelper* helper = page->commentHelper();
  ASSERT_TRUE(helper);
  EXPECT_EQ(helper->totalCommentCount(), 2);
  EXPECT_EQ(page->headView()->nameLabel()->text(), QStringLiteral("睡前听"));
  EXPECT_EQ(page->headView()->authorLabel()->text(), QStringLiteral("创建：南风"));
  EXPECT_TRUE(page->headView()->infoLabel()->text().endsWith(QStringLiteral("更新   12本书   3人收藏")));
  EXPECT_EQ(page->headView()->placeholderName(), QStringLiteral("deficiency_photo"));
  // value(0) gives an empty string when nothing was recorded, so a missing call fails the
  // comparison instead of reading past the list.
  EXPECT_EQ(ads.recordedCalls().value(0),
            QStringLiteral("register:%1").arg(ZQListenCollectionCommentVC::nativeAdPlacement()));
  // The comparison above takes its number from the same method and would also hold for a placement
  // of 0, so that value is ruled out separately.
  EXPECT_NE(ZQListenCollectionCommentVC::nativeAdPlacement(), 0);
  save(QStringLiteral("comment_375"));

  // Back from another screen: the same section, the header refilled from the same record.
  nav->pushViewController(new ZQBaseVC, false);
  driver->settle();
  // The record is changed in place while the page is covered. The page holds the same object, so
  // refilling the header on return is enough to show the new name.
  detail->collectionName = QStringLiteral("改过名");
  nav->popViewController(false);
  driver->settle();
  EXPECT_EQ(page->commentHelper(), helper);
  EXPECT_EQ(page->headView()->nameLabel()->text(), QStringLiteral("改过名"));
  drainMainQueue();
  // Still the two requests of the first appearance: returning builds no second comment section and
  // does not load the comments again.
  EXPECT_EQ(received(kComments).size(), 2);

  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  driver->settle();
  // A change of login user takes the page off the top of the stack.
  EXPECT_NE(nav->topViewController(), page);
}

// Given just an id, the page must fetch the detail first, and the comment helper appears only
// after that succeeds. The three openings cover a collection that is gone, a refused request and a
// normal answer.
TEST_F(CommentPageTest, OpenedByIdLoadsTheDetailOrSaysItIsGone) {
  auto* gone = ZQListenCollectionCommentVC::initWithListenFolderID(3109);
  showPushed(gone);
  // The pointer is tested before isHidden is called, because the wait starts polling when the view
  // may not have been made yet.
  ASSERT_TRUE(spinUntil([&] { return gone->noDataView() && !gone->noDataView()->isHidden(); }));
  driver->settle();
  EXPECT_TRUE(driver->findByText(QStringLiteral("该资源不存在或已被删除")));
  EXPECT_FALSE(gone->commentHelper());

  // A refused request leads to the error view, while a collection that does not exist gets the
  // no-data view. The same id opens normally right after this, so the refusal alone makes the
  // difference.
  failNext(kDetails, QStringLiteral("code=9"));
  auto* failed = ZQListenCollectionCommentVC::initWithListenFolderID(3201);
  showPushed(failed);
  ASSERT_TRUE(spinUntil([&] { return failed->errorView() && !failed->errorView()->isHidden(); }));
  EXPECT_FALSE(failed->commentHelper());

  auto* page = ZQListenCollectionCommentVC::initWithListenFolderID(3201);
  showPushed(page);
  ASSERT_TRUE(spinUntil([&] { return page->commentHelper() != nullptr; }));
  EXPECT_EQ(page->curListenCollectionDetail()->folderId, 3201);
  // No cover was given: the header keeps its placeholder.
  EXPECT_EQ(page->curListenCollectionDetail()->collectionCover, QString());
  EXPECT_EQ(page->headView()->placeholderName(), QStringLiteral("deficiency_photo"));
  EXPECT_FALSE(page->tableView()->isHidden());
}

TEST(CommentHeadPlaceholder, OwnDefaultCollectionOnly) {
  struct Case {
    qint64 backFolderType;
    bool own;
    const char* name;
  };
  const qint64 me = ZQUserManager::shareUserManager().activeUserId();
  // The special picture needs both conditions, type 1 and the active user as author. Each of the
  // other two cases breaks one of them and falls back to the general placeholder.
  for (const Case& c : {Case{1, true, "mine_love_book"}, Case{1, false, "deficiency_photo"},
                        Case{0, true, "deficiency_photo"}}) {
    ZQListenCollectionDetail d;
    d.backFolderType = c.backFolderType;
    // me + 1 is simply an id that differs from the active user's.
    d.authorId = c.own ? me : me + 1;
    EXPECT_EQ(ZQListenCollectionCommentHeadView::placeholderNameFor(d), QString::fromLatin1(c.name));
  }
}

// ---- the square ----

class CollectionSquareTest : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    ZQKeyValueStoreHelper::store()->createTableWithName(kTable);
    // Lists cached by an earlier test could let the square open without asking the gateway, which
    // would upset the request counts below.
    ZQKeyValueStoreHelper::store()->clearTable(kTable);
  }
  ZQListenFolderVC* open() {
    auto* page = new ZQListenFolderVC;
    showPushed(page);
    return page;
  }
  // Builds a folder reply in the service's form. reply(2, "旧好评") holds folders 8000 and 8001,
  // named 旧好评0 and 旧好评1, both by user 2001, so the prefix tells where a list came from.
  static QJsonObject reply(int count, const QString& prefix) {
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
      list.append(QJsonObject{{QStringLiteral("folderId"), 8000 + i},
                              {QStringLiteral("name"), QStringLiteral("%1%2").arg(prefix).arg(i)},
                              {QStringLiteral("userId"), 2001}});
    }
    return QJsonObject{{QStringLiteral("status"), 0}, {QStringLiteral("list"), list}};
  }
  // Fills the cache as the model reads it: one entry per list under its own key, each a whole
  // reply with its status and not the bare array.
  static void cache(const QJsonValue& recommend, const QJsonValue& good) {
    ZQKeyValueStoreHelper::store()->putObject(recommend, QStringLiteral("table_recommendfolder_id"), kTable);
    ZQKeyValueStoreHelper::store()->putObject(good, QStringLiteral("table_goodfolder_id"), kTable);
  }
  // A gateway reply with `entries` as its list.
  static QJsonObject gateway(const QJsonArray& entries) {
    return QJsonObject{{QStringLiteral("status"), 0}, {QStringLiteral("list"), entries}};
  }
  // The result travels as text inside the entry, so an object is written out as compact JSON. A
  // string is passed on as it is, which lets a test send something that is not JSON at all.
  static QJsonObject entry(const QString& name, const QJsonValue& result) {
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("result"), result.isString() ? result.toString()
                                                                    : QString::fromUtf8(QJsonDocument(result.toObject())
                                                                                            .toJson(QJsonDocument::Compact))}};
  }
};

TEST_F(CollectionSquareTest, FirstLoadSendsBothListsInOneGatewayCallAndCachesThem) {
  // Held, so that the loading state shows whatever the service's speed.
  holdNext(kGateway);
  auto* page = open();
  // Waits until the held request has reached the service, so the loading state is checked while
  // the answer is certainly outstanding.
  ASSERT_TRUE(spinUntil([&] { return arrived(kGateway) == 1; }));
  EXPECT_EQ(page->viewShowType(), ZQListenFolderVC::ShowLoading);
  release(kGateway);
  ASSERT_TRUE(spinUntil([&] { return page->viewShowType() == ZQListenFolderVC::ShowContent; }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  driver->settle();
  EXPECT_EQ(received(kGateway).size(), 1);
  // One gateway call, but two folder requests inside it: the recommended list and the good list.
  const QJsonArray lines = received(kFolders);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(page->vcModel()->recommendFolders.size(), 6);
  EXPECT_EQ(page->vcModel()->goodFolders.size(), 50);
  // Each section starts with a header row. The six recommendations share one grid row, which makes
  // 2, while the 50 good folders have a row each, which makes 51.
  EXPECT_EQ(page->contentTV()->numberOfRowsInSection(0), 2);
  EXPECT_EQ(page->contentTV()->numberOfRowsInSection(1), 51);
  EXPECT_EQ(ZQKeyValueStoreHelper::store()->getAllItemsFromTable(kTable).size(), 2);
  // Three tiles in a row with four gaps of 8 points, two outside and two between: (375 - 32) / 3
  // is about 114.33.
  EXPECT_DOUBLE_EQ(ZQRecommendFolderCell::tileWidth(), (375.0 - 32) / 3);
  save(QStringLiteral("square_375"));

  // A fresh cache answers the next square alone.
  auto* again = open();
  ASSERT_TRUE(spinUntil([&] { return again->viewShowType() == ZQListenFolderVC::ShowContent; }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  EXPECT_EQ(again->vcModel()->goodFolders.size(), 50);
  // The count has not moved since the first square, so the 50 folders of the second came from the
  // cache.
  EXPECT_EQ(received(kGateway).size(), 1);
}

TEST_F(CollectionSquareTest, CleanerEpochShowsTheCacheThenRefreshesAndAFailedRefreshKeepsIt) {
  cache(reply(6, QStringLiteral("旧推荐")), reply(2, QStringLiteral("旧好评")));
  // The cached lists survive this call but no longer count as fresh: the page shows them and still
  // asks the server.
  ZQCacheHelper::cleanHotListenFolderCache();
  failNext(kGateway, QStringLiteral("code=9"));
  auto* page = open();
  // Checked straight after opening, with no wait: the cached lists must be on show before the
  // gateway has answered.
  EXPECT_EQ(page->viewShowType(), ZQListenFolderVC::ShowContent);
  EXPECT_EQ(page->vcModel()->goodFolders.size(), 2);
  ASSERT_TRUE(spinUntil([&] { return received(kGateway).size() == 1; }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  driver->settle();
  EXPECT_EQ(page->viewShowType(), ZQListenFolderVC::ShowContent);
  // The refused refresh leaves the two cached folders on show, and the error view stays hidden
  // because there is something to display.
  EXPECT_EQ(page->vcModel()->goodFolders.size(), 2);
  EXPECT_TRUE(page->dataErrorV()->isHidden());

  auto* fresh = open();
  // The failed refresh did not make the cache fresh again, so the next square asks once more. Its
  // 50 folders replace the 2 old ones.
  ASSERT_TRUE(spinUntil([&] { return fresh->vcModel()->goodFolders.size() == 50; }));
  EXPECT_EQ(received(kGateway).size(), 2);
}

TEST_F(CollectionSquareTest, EmptyCacheAndFailureShowTheErrorViewWhoseReloadAsksTheServer) {
  // With no cache to fall back on, the refused load has nothing to show and ends in ShowError.
  network->setStatus(NetworkInfo::NotReachable);
  failNext(kGateway, QStringLiteral("code=9"));
  auto* page = open();
  ASSERT_TRUE(spinUntil([&] { return page->viewShowType() == ZQListenFolderVC::ShowError; }));
  driver->settle();
  EXPECT_TRUE(driver->findByText(QStringLiteral("获取数据失败")));
  save(QStringLiteral("square_error_375"));
  // The network comes back before the button is tapped, and the refusal was used up by the first
  // load, so the reload can succeed.
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  ASSERT_TRUE(driver->tapText(QStringLiteral("重新加载"))) << driver->lastFailure().toStdString();
  ASSERT_TRUE(spinUntil([&] { return page->viewShowType() == ZQListenFolderVC::ShowContent; }));
  EXPECT_EQ(page->vcModel()->recommendFolders.size(), 6);

  // Pull-to-refresh never changes the view state.
  network->setStatus(NetworkInfo::NotReachable);
  // Pulling without a network shows the message and sends nothing, as the request count further
  // down confirms.
  page->headerRefresh();
  driver->settle();
  EXPECT_TRUE(driver->findByText(QStringLiteral("无可用网络，请检查您的网络!")));
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  failNext(kGateway, QStringLiteral("code=5"));
  page->headerRefresh();
  // The three calls are the refused opening, the reload and this refused refresh. The pull made
  // while offline is not among them.
  ASSERT_TRUE(spinUntil([&] { return received(kGateway).size() == 3; }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  EXPECT_EQ(page->viewShowType(), ZQListenFolderVC::ShowContent);
  EXPECT_EQ(page->vcModel()->goodFolders.size(), 50);
}

// Drives the model without a page. Its lists and the cache start with the same 6 and 3 folders, so
// any change in either can be traced to the entry just fed in.
TEST_F(CollectionSquareTest, GatewayEntriesAreMatchedByTheTextsSentAndRefusedBlocksKeepTheirCache) {
  ZQListenFolderVCModel model;
  model.recommendFolders = ZQListenCollection::converFolderListFromDicts(reply(6, QStringLiteral("旧")).value("list").toArray());
  cache(reply(6, QStringLiteral("旧")), reply(3, QStringLiteral("旧好")));
  model.goodFolders = ZQListenCollection::converFolderListFromDicts(reply(3, QStringLiteral("旧好")).value("list").toArray());
  // The texts the gateway sends, as the model registers them for its next request.
  failNext(kGateway, QStringLiteral("code=9"));
  // The request is made to fail on purpose: the model still registers its texts, but the 6 and 3
  // folders are not replaced by the server's.
  bool done = false;
  model.getFolderDatasFromServer([&](const ZQErrorPtr&) { done = true; });
  ASSERT_TRUE(spinUntil([&] { return done; }));
  const QStringList sent = model.parseJsonDic.keys();
  ASSERT_EQ(sent.size(), 2);
  QString recommendText, goodText;
  // The keys come in no order worth relying on, so each text is recognised by the cache key it
  // maps to.
  for (const QString& t : sent) (model.parseJsonDic.value(t) == QStringLiteral("table_recommendfolder_id") ? recommendText : goodText) = t;

  struct Case {
    const char* name;
    QJsonArray entries;
    int recommend;
    int good;
    int cachedGood;  // items of the good list in the cache afterwards
  };
  // Status decides between the two: a refusal with status 5 leaves the block alone, while status 0
  // without a list counts as a valid answer that happens to be empty.
  QJsonObject refused{{QStringLiteral("status"), 5}, {QStringLiteral("msg"), QStringLiteral("忙")}};
  QJsonObject noList{{QStringLiteral("status"), 0}};
  // The cases share one model and one cache, so their order matters. The fourth empties the good
  // list, which is why the last two expect 0 there although they touch only the recommendations. A
  // new case has to start from the figures of the one above it.
  const Case cases[] = {
      {"unknown name is ignored", {entry(QStringLiteral("/zzharu/other.action?x=1"), reply(9, QStringLiteral("外")))}, 6, 3, 3},
      {"escaped name unlike the key is ignored",
       {entry(recommendText + QStringLiteral("%20"), reply(9, QStringLiteral("外")))}, 6, 3, 3},
      {"refused reply keeps block and cache", {entry(goodText, refused)}, 6, 3, 3},
      {"status 0 without list empties", {entry(goodText, noList)}, 6, 0, 0},
      {"not JSON empties, stores nothing", {entry(recommendText, QJsonValue(QStringLiteral("<html>")))}, 0, 0, 0},
      {"fewer than six recommendations", {entry(recommendText, reply(4, QStringLiteral("少")))}, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model.cacheToLocalTableWithData(gateway(c.entries));
    EXPECT_EQ(model.recommendFolders.size(), c.recommend);
    EXPECT_EQ(model.goodFolders.size(), c.good);
    // Read from the store and not from the model, because a list could be changed in memory and
    // left as it was in the cache.
    const auto cached = ZQKeyValueStoreHelper::store()->getObjectById(QStringLiteral("table_goodfolder_id"), kTable);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->toObject().value(QStringLiteral("list")).toArray().size(), c.cachedGood);
  }

  // 10,000 entries and a cached item that is not an object.
  QJsonArray many;
  // Each entry carries the same name and one folder. The result must be 1 and not 10,000, so a
  // later entry replaces the list and does not add to it.
  for (int i = 0; i < 10000; ++i) many.append(entry(goodText, reply(1, QStringLiteral("多"))));
  model.cacheToLocalTableWithData(gateway(many));
  EXPECT_EQ(model.goodFolders.size(), 1);
  // A number where a reply is expected still counts as a cache hit, and the good list simply comes
  // out empty.
  ZQKeyValueStoreHelper::store()->putObject(QJsonValue(42), QStringLiteral("table_goodfolder_id"), kTable);
  EXPECT_TRUE(model.getFolderDatasFromLocalCache());
  EXPECT_EQ(model.goodFolders.size(), 0);
}

// Checks the grid cell alone first, for its data, cover addresses and tile positions, then uses
// the same folders to see which kind of detail page opens.
TEST_F(CollectionSquareTest, GridKeepsOldTilesForFewerThanSixAndOpensByAuthor) {
  ZQRecommendFolderCell cell;
  ZQList<ZQListenCollection> six = ZQListenCollection::converFolderListFromDicts(reply(6, QStringLiteral("格")).value("list").toArray());
  six[0]->collectionCover = QStringLiteral("http://127.0.0.1/bookpic/a.jpg");
  // Folder 1 becomes the active user's own, while the others keep author 2001. The end of the test
  // relies on that difference.
  six[1]->authorId = ZQUserManager::shareUserManager().activeUserId();
  cell.setDataSource(six);
  // Five folders cannot fill the grid, so the cell ignores them and keeps the six it had,
  // including the last tile, 格5.
  cell.setDataSource(ZQList<ZQListenCollection>(six.begin(), six.begin() + 5));
  EXPECT_EQ(cell.dataSource().size(), 6);
  EXPECT_EQ(cell.items().at(5)->titleLabel()->text(), QStringLiteral("格5"));
  // An address with bookpic in its path gets the 180x254 tail, and one without it is used
  // unchanged.
  EXPECT_EQ(ZQRecommendFolderCell::tileCoverUrl(QStringLiteral("http://h/bookpic/a.jpg")),
            ZQTools::getNewImageUrlWithTail(QStringLiteral("180x254"), QStringLiteral("http://h/bookpic/a.jpg")));
  EXPECT_EQ(ZQRecommendFolderCell::tileCoverUrl(QStringLiteral("http://h/other/a.jpg")), QStringLiteral("http://h/other/a.jpg"));
  cell.layoutSubviews();
  const double w = (375.0 - 32) / 3;
  // Tile 4 is the middle one of the second row. Its x passes the left margin, one tile and one
  // gap: 8 + 114.33 + 8, about 130.33. Its y is one tile height, w + 47, plus a row gap of 10,
  // about 171.33.
  EXPECT_DOUBLE_EQ(cell.items().at(4)->frame().x(), 8 + (w + 8));
  EXPECT_DOUBLE_EQ(cell.items().at(4)->frame().y(), w + 47 + 10);

  auto* page = open();
  ASSERT_TRUE(spinUntil([&] { return page->viewShowType() == ZQListenFolderVC::ShowContent; }));
  driver->settle();
  page->pushToListenFolderDetailVCWithDetail(six[1]);
  driver->settle();
  // Type 0 is the owner's view and type 1 another user's. The choice follows from the folder's
  // author: six[1] belongs to the active user, six[2] to 2001.
  EXPECT_EQ(qobject_cast<ZQListenCollectionDetailVC*>(nav->topViewController())->detailViewType(), 0);
  nav->popViewController(false);
  driver->settle();
  page->pushToListenFolderDetailVCWithDetail(six[2]);
  driver->settle();
  EXPECT_EQ(qobject_cast<ZQListenCollectionDetailVC*>(nav->topViewController())->detailViewType(), 1);
}

TEST_F(CollectionSquareTest, MoreButtonsOpenTheirPagesAndTheMorePageKeepsTheAdInStep) {
  auto* square = open();
  ASSERT_TRUE(spinUntil([&] { return square->viewShowType() == ZQListenFolderVC::ShowContent; }));
  driver->settle();
  auto* header = qobject_cast<ZQMoreHeaderCell*>(square->contentTV()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->titleLabel()->text(), QStringLiteral("推荐听单"));
  // The handler is called directly with the header of the first section, so the more page must
  // open on segment 0, the recommended lists.
  square->moreBtnTouch(header, header->moreButton());
  driver->settle();
  auto* recommended = qobject_cast<ZQMoreListenFolderVC*>(nav->topViewController());
  ASSERT_TRUE(recommended);
  EXPECT_EQ(recommended->folderSegment()->selectedIndex(), 0);
  nav->popViewController(false);
  driver->settle();

  auto& ads = ZQNativeAdsManager::shareNativeAdsManager();
  // Cleared before the page is even built, because the segment bar already reports while the page
  // is being set up and those calls are part of the expected order.
  ads.clearRecordedCalls();
  auto* more = new ZQMoreListenFolderVC(2);
  nav->pushViewController(more, false);
  driver->settle();
  const QString placement = QString::number(ZQMoreListenFolderVC::nativeAdPlacement());
  EXPECT_EQ(more->folderSegment()->selectedIndex(), 2);
  // The pages lie side by side, so page 2 starts two view widths in: 750 points in a view 375
  // wide.
  EXPECT_EQ(more->contentSV()->contentOffset().x(), 2 * more->view()->bounds().width());
  // Holds although the page was opened on its third segment: the recommended list is a child of
  // the page, and the good list has no parent controller.
  EXPECT_EQ(more->recomendFolderVC()->parentViewController(), more);
  EXPECT_EQ(more->goodFolderVC()->parentViewController(), nullptr);
  // The bar's first report (unbind, reload), then the appearance (register, reload).
  ASSERT_EQ(ads.recordedCalls().size(), 4);
  EXPECT_EQ(ads.recordedCalls().at(0), QStringLiteral("unbind:nil"));
  EXPECT_TRUE(ads.recordedCalls().at(1).startsWith(QStringLiteral("reload:")));
  EXPECT_EQ(ads.recordedCalls().mid(2), QStringList({QStringLiteral("register:") + placement,
                                                     QStringLiteral("reload:") + placement}));
  save(QStringLiteral("more_good_375"));

  // A swipe to page 1 selects "最新" and reloads the ad before the list.
  ads.clearRecordedCalls();
  // A swipe is imitated by its result, the new offset, followed by the callback that marks its
  // end. The page works out the segment from the offset.
  more->contentSV()->setContentOffset(QPointF(more->view()->bounds().width(), 0));
  more->scrollViewDidEndDecelerating(more->contentSV());
  driver->settle();
  EXPECT_EQ(more->folderSegment()->selectedIndex(), 1);
  // One reload comes through the bar, as it does when a swipe ends where it began, and the second
  // comes from the change of page.
  EXPECT_EQ(ads.recordedCalls().count(QStringLiteral("reload:") + placement), 2);
  save(QStringLiteral("more_newest_375"));
  // A swipe that ends on the same page reloads through the bar only.
  ads.clearRecordedCalls();
  more->scrollViewDidEndDecelerating(more->contentSV());
  EXPECT_EQ(ads.recordedCalls(), QStringList({QStringLiteral("unbind:nil"), QStringLiteral("reload:") + placement}));
  // The opposite direction from the swipe: the bar is set and the page has to follow it to the
  // recommended list.
  more->folderSegment()->setSelectedIndex(0);
  driver->settle();
  save(QStringLiteral("more_recommend_375"));

  ads.clearRecordedCalls();
  nav->pushViewController(new ZQBaseVC, false);
  driver->settle();
  // Covering the page with another screen must release the ad before anything else is asked of the
  // manager.
  EXPECT_EQ(ads.recordedCalls().value(0), QStringLiteral("unbind:nil"));
}

}  // namespace
}  // namespace zq::test::collection_square_test
