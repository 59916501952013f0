// The action bar, author link and rename button of a collection page, and its editing mode
// (select, delete, move), against the local service and the store.
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQCollectFlow.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQCollection.h"
#include "models/ZQListenCollection.h"
#include "models/ZQListenCollectionDetail.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/collections/ZQChooseListenCollectionView.h"
#include "social/ui/collections/ZQCreateListenCollectionVC.h"
#include "social/ui/collections/ZQListenCollectionCommentVC.h"
#include "social/ui/collections/ZQListenCollectionDetailActionBar.h"
#include "social/ui/collections/ZQListenCollectionDetailCell.h"
#include "social/ui/collections/ZQListenCollectionDetailEditingBar.h"
#include "social/ui/collections/ZQListenCollectionDetailHeadView.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/share/ZQShareManager.h"
#include "support/TestSupport.h"
#include "widgets/ui/dialogs/ZQAlertView.h"

namespace zq::test::listen_collection_actions_test {
namespace {

using VC = ZQListenCollectionDetailVC;
using Model = ZQListenCollectionDetailVCModel;
using Bar = ZQListenCollectionDetailActionBar;
using EditBar = ZQListenCollectionDetailEditingBar;
// Collecting, deleting and moving items all show up as requests to this one path, so the tests
// count them to tell whether anything was sent.
const QString kUpload = QStringLiteral("/zzharu/bookclient/ClientAddConllection.action");

class ListenCollectionActionsTest : public SocialUiTest {
 protected:
  // The share manager is one shared instance that outlives a test. Its content is cleared here so
  // that a non-null sharedContent() later on can come only from the running test.
  void SetUp() override {
    SocialUiTest::SetUp();
    ZQShareManager::defaultShareManeger().shareContentWithInfo(nullptr);
  }
  // Opens the active user's own collection from the store. The record is stamped with the current
  // time, so the page takes its items as fresh and does not ask the server. Without the stamp an
  // unplanned reply could replace the stored items in the middle of a test.
  VC* openOwn(qint64 folderId, int count, qint64 backFolderType = 0) {
    auto record = storeOwnFolder(folderId, QStringLiteral("我的听单"), count, backFolderType);
    record->entityUpdateTime = Clock::current()->nowSeconds();
    auto* page = new VC(record);
    page->setDetailViewType(0);
    showPushed(page);
    return page;
  }
  // Opens another user's collection from a record that holds just an id; the name, author and
  // items have to come from the service. The wait ends as soon as the page leaves ShowLoading, so
  // a failed or missing collection ends it too. It uses EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  VC* openOther(qint64 folderId) {
    auto record = std::make_shared<ZQListenCollection>();
    record->folderId = folderId;
    auto* page = new VC(record);
    page->setDetailViewType(1);
    showPushed(page);
    EXPECT_TRUE(spinUntil([&] { return page->model().viewShowType.get() != Model::ShowLoading; }));
    driver->settle();
    return page;
  }
  bool tipShows(const QString& text) { return driver->findByText(text) != nullptr; }
  // Items start at row 1, under the head row, so item 0 is row 1 and item 2 is row 3. The table's
  // delegate method is called directly, which means the row need not be on screen. While editing,
  // a second call for the same item takes its mark off again.
  void select(VC* page, int index) { page->didSelectRowAtIndexPath(page->contentTV(), {0, index + 1}); }
};

// Each case builds a page from clean tables, may force its state, taps one tag and then checks all
// the possible outcomes, so an unexpected extra effect fails as well as a missing one.
TEST_F(ListenCollectionActionsTest, ActionBarTagsByStateKindNetworkAndLogin) {
  enum Expect { Nothing, Tip, Editing, Shared, Comment, Login };
  struct Case {
    const char* name;
    qint64 tag;
    qint64 kind;  // 0 own (3 items), 1 another user's (3201)
    int state;    // forced after loading; -1 keeps the loaded one
    bool online;
    bool anonymous;
    Expect expect;
    // An empty tip means that no text is looked for, not that the screen must be free of tips.
    QString tip;
  };
  const QString none;
  // Collecting needs both a network and a login, while sharing and commenting still work offline.
  // An unlisted tag such as 999 behaves like the comment button. The last two cases differ only in
  // the login: an anonymous user is asked to log in before the missing server id is reported.
  const Case cases[] = {
      {"edit own", Bar::EditTag, 0, -1, true, false, Editing, none},
      {"edit empty", Bar::EditTag, 0, Model::ShowEmpty, true, false, Tip, QStringLiteral("无可编辑内容")},
      {"edit not found", Bar::EditTag, 1, Model::ShowNotFound, true, false, Nothing, none},
      {"collect offline", Bar::CollectTag, 1, -1, false, false, Tip, QStringLiteral("无可用网络，请检查您的网络！")},
      {"collect anonymous", Bar::CollectTag, 1, -1, true, true, Login, none},
      {"collect not found", Bar::CollectTag, 1, Model::ShowNotFound, true, false, Nothing, none},
      {"share offline", Bar::ShareTag, 1, -1, false, false, Shared, none},
      {"share empty", Bar::ShareTag, 0, Model::ShowEmpty, true, false, Tip, QStringLiteral("无可分享内容")},
      {"share not found", Bar::ShareTag, 1, Model::ShowNotFound, true, false, Nothing, none},
      {"comment offline", Bar::CommentTag, 1, -1, false, false, Comment, none},
      {"unknown tag comments", 999, 1, -1, true, false, Comment, none},
      {"comment empty", Bar::CommentTag, 1, Model::ShowEmpty, true, false, Tip, QStringLiteral("无可评论内容")},
      {"comment not found", Bar::CommentTag, 1, Model::ShowNotFound, true, false, Nothing, none},
      {"comment own no id", Bar::CommentTag, 0, -1, true, false, Tip,
       QStringLiteral("网络异常，请返回后下拉刷新听单列表重试")},
      {"comment own no id anonymous", Bar::CommentTag, 0, -1, true, true, Login, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The login counter, like the shared content, adds up over the whole test, so it is reset for
    // every case.
    login->presented = 0;
    ZQShareManager::defaultShareManeger().shareContentWithInfo(nullptr);
    // Both tables are emptied because the cases store the same folder id 3101 again, and leftovers
    // would change its three items.
    ZQListenCollectionManager::cleanCollectioinsTable();
    ZQListenCollectionManager::cleanListenCollectionTable();
    // The page has to load while online; the offline cases cut the network only afterwards, just
    // before the tap.
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    // "comment own no id" cases use the default collection, which has no server id yet.
    const bool noId = QByteArray(c.name).contains("no id");
    // The user is switched before the page is built because the model keeps its own curUserId.
    // Switching later would leave the model with the old user.
    if (c.anonymous) becomeUser(kAnonymousUserId);
    VC* page = c.kind == 0 ? openOwn(noId ? 0 : 3101, 3) : openOther(3201);
    // Forcing the state leaves the loaded items in place, so what the tap does here depends on the
    // state and not on an empty list.
    if (c.state >= 0) page->model().viewShowType = c.state;
    EXPECT_EQ(page->model().curUserId == kAnonymousUserId, c.anonymous);
    network->setStatus(c.online ? NetworkInfo::ReachableViaWiFi : NetworkInfo::NotReachable);
    // The service's record of requests grows from case to case, so the count is compared with its
    // value just before the tap.
    const auto uploads = received(kUpload).size();
    page->listenCollectionAction(c.tag);
    driver->settle();
    // Work still waiting in the main queue runs before the checks; otherwise a late login prompt
    // or upload would be missed by those that expect nothing.
    drainMainQueue();
    EXPECT_EQ(login->presented, c.expect == Login ? 1 : 0);
    EXPECT_EQ(page->editingBar() != nullptr, c.expect == Editing);
    EXPECT_EQ(page->model().isForEditing, c.expect == Editing);
    EXPECT_EQ(ZQShareManager::defaultShareManeger().sharedContent() != nullptr, c.expect == Shared);
    if (c.expect == Shared) {
      // The very same detail object must be handed over, not an equal one, and the share sheet
      // must be anchored to the action bar.
      EXPECT_EQ(ZQShareManager::defaultShareManeger().sharedContent(), page->model().passDetail);
      EXPECT_EQ(ZQShareManager::defaultShareManeger().popFromView(), page->actionBar());
    }
    // The cast gives null when another page is on top, so one comparison covers both the cases
    // that open comments and those that must not.
    auto* comment = qobject_cast<ZQListenCollectionCommentVC*>(nav->topViewController());
    EXPECT_EQ(comment != nullptr, c.expect == Comment);
    if (comment) {
      EXPECT_EQ(comment->curListenCollectionDetail(), page->model().passDetail);
    }
    if (!c.tip.isEmpty()) {
      EXPECT_TRUE(tipShows(c.tip)) << c.tip.toStdString();
    }
    // No case may upload, not even the collect ones: they are stopped by the missing network, the
    // missing login or the missing collection.
    EXPECT_EQ(received(kUpload).size(), uploads);
    // The page is taken down before the next case empties the tables and changes the user under
    // it.
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    // The fixture's user comes back, or every case after an anonymous one would run without a
    // login.
    if (c.anonymous) becomeUser(3001);
  }
}

TEST_F(ListenCollectionActionsTest, CollectThenUncollectCountsOnlyAfterAcceptanceAndARefusalChangesNothing) {
  VC* page = openOther(3201);
  auto user = ZQUserManager::shareUserManager().activeUser();
  // Starting from 5 makes each step visible: 5 after the refusal, 6 after collecting and 5 again
  // after uncollecting.
  user->collectionCount = 5;
  int changes = 0;
  auto token = NotificationCenter::defaultCenter().addObserver(
      QString::fromLatin1(kCollectionItemsChangedNotification), nullptr, [&](const Notification&) { ++changes; });

  // The refusal applies to the next request alone, so the second tap below reaches a service that
  // accepts.
  failNext(kUpload, QStringLiteral("code=9"));
  page->listenCollectionAction(Bar::CollectTag);
  // The refusal's tip says its reply has been handled: a late refusal would otherwise
  // replace the next tap's tip.
  ASSERT_TRUE(spinUntil([&] { return !driver->findAllByClass("zq::ZQTipsView").isEmpty(); }));
  driver->settle();
  // The request did go out, so the unchanged store, count and notice counter come from the reply
  // and not from a tap that was ignored.
  EXPECT_EQ(received(kUpload).size(), 1);
  EXPECT_FALSE(ZQListenCollectionManager::isCollectedListenCollection(*page->listenCollection()));
  EXPECT_EQ(user->collectionCount, 5);
  EXPECT_EQ(changes, 0);

  page->listenCollectionAction(Bar::CollectTag);
  // The notice is the sign that the reply was accepted and applied. Waiting for the request alone
  // could check the store and the count too early.
  ASSERT_TRUE(spinUntil([&] { return changes == 1; }));
  driver->settle();
  EXPECT_TRUE(tipShows(QStringLiteral("已收藏听单")));
  EXPECT_TRUE(ZQListenCollectionManager::isCollectedListenCollection(*page->listenCollection()));
  EXPECT_EQ(user->collectionCount, 6);
  EXPECT_EQ(received(kUpload).size(), 2);

  // The second tap reads the store again and uncollects.
  page->listenCollectionAction(Bar::CollectTag);
  ASSERT_TRUE(spinUntil([&] { return changes == 2; }));
  driver->settle();
  EXPECT_TRUE(tipShows(QStringLiteral("已取消收藏听单")));
  EXPECT_FALSE(ZQListenCollectionManager::isCollectedListenCollection(*page->listenCollection()));
  EXPECT_EQ(user->collectionCount, 5);
  // The observer captures the local counter by reference, so it has to be removed before this
  // function returns.
  NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(ListenCollectionActionsTest, AuthorLinkOpensTheAuthorsCentre) {
  VC* page = openOther(3201);
  // The id and nickname checked below were not in the record given to the page, so they prove that
  // the link uses the author from the loaded detail.
  page->authorTapped();
  driver->settle();
  auto* centre = qobject_cast<ZQPersonalCenterVC*>(nav->topViewController());
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->type(), 1);
  ASSERT_TRUE(centre->curAnnouncer());
  EXPECT_EQ(centre->curAnnouncer()->aId, 4201);
  EXPECT_EQ(centre->curAnnouncer()->nickName, QStringLiteral("南风"));
  EXPECT_TRUE(centre->curAnnouncer()->cover.endsWith(QStringLiteral("cover-3.bmp")));
}

TEST_F(ListenCollectionActionsTest, RenameButtonShowsOnlyOnOwnNonDefaultCollectionsAndRenamesTheHead) {
  // Being one's own is not enough: this is the default collection, with folder id 0 and back
  // folder type 1, and its button stays hidden.
  EXPECT_TRUE(openOwn(0, 1, 1)->detailHead()->editBtn()->isHidden());
  EXPECT_TRUE(openOther(3201)->detailHead()->editBtn()->isHidden());
  // A kind-1 page whose author is the active user turns own and shows it.
  EXPECT_FALSE(openOther(3101)->detailHead()->editBtn()->isHidden());

  VC* page = openOwn(3101, 1);
  ASSERT_FALSE(page->detailHead()->editBtn()->isHidden());
  page->detailHead()->editBtnTap();
  driver->settle();
  auto* rename = qobject_cast<ZQCreateListenCollectionVC*>(nav->topViewController());
  ASSERT_TRUE(rename);
  // The rename screen edits the page's own record object, which is why the page can see the new
  // name without loading again.
  EXPECT_EQ(rename->editFolder(), page->listenCollection());
  rename->createWithName(QStringLiteral("新名字"));
  ASSERT_TRUE(spinUntil([&] { return page->listenCollection()->collectionName == QStringLiteral("新名字"); }));
  EXPECT_EQ(page->detailHead()->listenCollectionName()->text(), QStringLiteral("新名字"));
}

// ---- editing ----

TEST_F(ListenCollectionActionsTest, DeletingOneOfThreeLeavesTwoRowsAndDisablesTheBar) {
  VC* page = openOwn(3101, 3);
  page->listenCollectionAction(Bar::EditTag);
  driver->settle();
  ASSERT_TRUE(page->editingBar());
  // The bar is 54 high and sits on the bottom edge: in a view 568 high its top would be at 514.
  EXPECT_EQ(page->editingBar()->frame().y(), page->view()->bounds().height() - 54);
  EXPECT_FALSE(page->editingBar()->touchEnable());
  // Three taps on one row switch its mark on, off and on again, and the bar is enabled exactly
  // while something is marked. The last tap leaves item 1 marked for the deletion.
  select(page, 1);
  EXPECT_TRUE(page->editingBar()->touchEnable());
  select(page, 1);
  EXPECT_FALSE(page->editingBar()->touchEnable());
  select(page, 1);
  // The id is kept now because the items move up after the deletion and index 1 then names another
  // one.
  const qint64 removedId = page->model().collectionItems.at(1)->entityId;

  // "取消" changes nothing.
  page->editingBarAction(EditBar::DeleteTag);
  driver->settle();
  // value(0) gives null for an empty list, so a missing dialog fails the next line instead of
  // crashing.
  ZQAlertView* alert = driver->findAll<ZQAlertView>().value(0);
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), QStringLiteral("删除确认"));
  EXPECT_EQ(alert->message(), QStringLiteral("确定要把书籍从听单内删除？"));
  EXPECT_EQ(alert->buttonTitles(), QStringList({QStringLiteral("取消"), QStringLiteral("确定")}));
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消"))) << driver->lastFailure().toStdString();
  // Half a second of driver time lets the dialog finish closing, so the items are counted after
  // any delayed work has run.
  driver->advance(500);
  driver->settle();
  EXPECT_EQ(page->model().collectionItems.size(), 3);

  page->editingBarAction(EditBar::DeleteTag);
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定"))) << driver->lastFailure().toStdString();
  driver->advance(500);
  driver->settle();
  // Two items are left, and the head row makes three. The deleted item took its mark with it, so
  // the bar is disabled again although editing goes on.
  EXPECT_EQ(page->contentTV()->numberOfRowsInSection(0), 3);
  EXPECT_FALSE(page->editingBar()->touchEnable());
  EXPECT_TRUE(page->model().isForEditing);
  // This counts from the start of the test, so one upload also shows that the cancelled attempt
  // sent nothing.
  ASSERT_TRUE(spinUntil([&] { return received(kUpload).size() == 1; }));
  for (const auto& item : page->model().collectionItems) EXPECT_NE(item->entityId, removedId);
  drainMainQueue();
  driver->settle();
  EXPECT_TRUE(tipShows(QStringLiteral("书籍已从听单内删除")));
  // The count is kept both in the store and in the page's record, and the two must agree after a
  // deletion.
  EXPECT_EQ(ZQListenCollectionManager::getFolderWithId(3101)->itemsCount, 2);
  EXPECT_EQ(page->listenCollection()->itemsCount, 2);
  EXPECT_EQ(page->model().collectionItems.size(), 2);
}

TEST_F(ListenCollectionActionsTest, DeletingEveryItemLeavesEditingAndShowsTheEmptyPage) {
  VC* page = openOwn(3101, 2);
  page->listenCollectionAction(Bar::EditTag);
  select(page, 0);
  select(page, 1);
  // Calling this directly skips the confirmation dialog, which the test above covers.
  page->deleteSelectedItems();
  driver->settle();
  // With nothing left to edit the page leaves editing by itself, unlike the deletion that still
  // left two items.
  EXPECT_FALSE(page->editingBar());
  EXPECT_FALSE(page->model().isForEditing);
  drainMainQueue();
  driver->settle();
  EXPECT_EQ(page->model().viewShowType.get(), Model::ShowEmpty);
  EXPECT_TRUE(tipShows(QStringLiteral("听单内还没有书籍和节目")));
  EXPECT_EQ(ZQListenCollectionManager::getFolderWithId(3101)->itemsCount, 0);
  EXPECT_EQ(page->listenCollection()->collectionCover, QString());
}

TEST_F(ListenCollectionActionsTest, MoveRespectsTheHundredLimitAndCountsANewCollectionAsEmpty) {
  struct Case {
    int targetHolds;
    bool moves;
  };
  // Three items are moved each time: 98 + 3 = 101 goes over the limit and is refused, while 97 + 3
  // = 100 just fits.
  for (const Case& c : {Case{98, false}, Case{97, true}}) {
    SCOPED_TRACE(c.targetHolds);
    ZQListenCollectionManager::cleanCollectioinsTable();
    ZQListenCollectionManager::cleanListenCollectionTable();
    auto target = storeOwnFolder(3150, QStringLiteral("目标"), c.targetHolds);
    VC* page = openOwn(3101, 3);
    page->listenCollectionAction(Bar::EditTag);
    for (int i = 0; i < 3; ++i) select(page, i);
    const auto uploads = received(kUpload).size();
    EXPECT_EQ(page->moveSelectedItemsTo(target), c.moves);
    driver->settle();
    if (!c.moves) {
      EXPECT_TRUE(tipShows(QStringLiteral("目标听单书籍数将超出100本，请修改后重试")));
      // A refusal keeps the marks, so the user can choose another target without selecting again.
      EXPECT_EQ(page->model().getSelectedItems().size(), 3);
      EXPECT_EQ(ZQListenCollectionManager::getAllItemsCountFromLocalInListenCollection(*target), c.targetHolds);
      drainMainQueue();
      EXPECT_EQ(received(kUpload).size(), uploads);
    } else {
      EXPECT_TRUE(tipShows(QStringLiteral("书籍已移动至新的听单")));
      // The stored items and the folder's own itemsCount are separate values. Both must reach 97 +
      // 3 = 100, and the source must fall from 3 to 0.
      EXPECT_EQ(ZQListenCollectionManager::getAllItemsCountFromLocalInListenCollection(*target), 100);
      EXPECT_EQ(ZQListenCollectionManager::getFolderWithId(3150)->itemsCount, 100);
      EXPECT_EQ(ZQListenCollectionManager::getFolderWithId(3101)->itemsCount, 0);
      ASSERT_TRUE(spinUntil([&] { return received(kUpload).size() > uploads; }));
    }
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }

  // A collection made from the sheet counts as empty and gets its cover.
  ZQListenCollectionManager::cleanCollectioinsTable();
  ZQListenCollectionManager::cleanListenCollectionTable();
  VC* page = openOwn(3101, 2);
  page->listenCollectionAction(Bar::EditTag);
  select(page, 0);
  page->editingBarAction(EditBar::MoveTag);
  driver->settle();
  auto sheets = driver->findAll<ZQChooseListenCollectionView>();
  ASSERT_EQ(sheets.size(), 1);
  // The page's own collection is the only one in the store and is not offered as a target, so the
  // list is empty.
  EXPECT_TRUE(sheets.first()->listenCollections().isEmpty());
  // Index 0 is the row that creates a collection, so the marked item must wait until the new one
  // has a name.
  sheets.first()->seletedBlk()(0);
  driver->settle();
  auto* create = qobject_cast<ZQCreateListenCollectionVC*>(nav->topViewController());
  ASSERT_TRUE(create);
  create->createWithName(QStringLiteral("新建的"));
  // One of the two items has left the page, which shows that the move ran after the collection was
  // created.
  ASSERT_TRUE(spinUntil([&] { return page->model().collectionItems.size() == 1; }));
  const auto created = ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1);
  std::shared_ptr<ZQListenCollection> made;
  // The new collection's id is not known beforehand, so it is found by name.
  for (const auto& c : created)
    if (c->collectionName == QStringLiteral("新建的")) made = c;
  ASSERT_TRUE(made);
  EXPECT_EQ(ZQListenCollectionManager::getAllItemsCountFromLocalInListenCollection(*made), 1);
  EXPECT_EQ(ZQListenCollectionManager::getFolderWithId(made->folderId)->itemsCount, 1);
}

TEST_F(ListenCollectionActionsTest, MoveSheetOffersOnlyOtherCollectionsAndNoneWithoutAServerId) {
  storeOwnFolder(3150, QStringLiteral("另一个"), 1);
  VC* page = openOwn(3101, 2);
  page->listenCollectionAction(Bar::EditTag);
  select(page, 0);
  page->editingBarAction(EditBar::MoveTag);
  driver->settle();
  auto sheets = driver->findAll<ZQChooseListenCollectionView>();
  ASSERT_EQ(sheets.size(), 1);
  QList<qint64> offered;
  for (const auto& c : sheets.first()->listenCollections()) offered.append(c->folderId);
  EXPECT_FALSE(offered.contains(3101));
  EXPECT_TRUE(offered.contains(3150));

  // Nobody logged in: the create row asks for a login.
  becomeUser(kAnonymousUserId);
  // The model's copy of the user id does not follow becomeUser for a page that is already open, so
  // it is set as well.
  page->model().curUserId = kAnonymousUserId;
  sheets.first()->seletedBlk()(0);
  driver->settle();
  EXPECT_EQ(login->presented, 1);
}

TEST_F(ListenCollectionActionsTest, DoneLeavesEditingAndClearsTheMarks) {
  VC* page = openOwn(3101, 3);
  page->listenCollectionAction(Bar::EditTag);
  // One item is marked first, so that there is a mark for leaving editing to clear.
  select(page, 0);
  page->editingBarAction(EditBar::DoneTag);
  driver->settle();
  EXPECT_FALSE(page->editingBar());
  EXPECT_FALSE(page->model().isForEditing);
  EXPECT_TRUE(page->model().getSelectedItems().isEmpty());
  // Taps open items again instead of selecting them.
  EXPECT_EQ(page->model().flagArray, QStringList({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
}

}  // namespace
}  // namespace zq::test::listen_collection_actions_test
