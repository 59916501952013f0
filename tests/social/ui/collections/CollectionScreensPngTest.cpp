// A collection's page in its states, scrolled, pulled and editing, the holders list, the
// comment page, the square and the more page, rendered headless at 320 and 375 points.
#include <gtest/gtest.h>

#include <QImage>

#include "SocialUiSupport.h"
#include "data/ZQCacheHelper.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "models/ZQListenCollection.h"
#include "models/ZQListenCollectionDetail.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/collections/ZQEntityInFolderVC.h"
#include "social/ui/collections/ZQListenCollectionCommentVC.h"
#include "social/ui/collections/ZQListenCollectionDetailActionBar.h"
#include "social/ui/collections/ZQListenCollectionDetailCell.h"
#include "social/ui/collections/ZQListenCollectionDetailHeadView.h"
#include "social/ui/collections/ZQListenCollectionDetailEditingBar.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/collections/ZQListenFolderListVC.h"
#include "social/ui/collections/ZQListenFolderVC.h"
#include "social/ui/collections/ZQMoreListenFolderVC.h"
#include "account/ZQUserManager.h"
#include "models/ZQUser.h"
#include "support/TestSupport.h"
#include "widgets/ui/segments/ZQSegement.h"

namespace zq::test::collection_screens_png_test {
namespace {

using VC = ZQListenCollectionDetailVC;
using Model = ZQListenCollectionDetailVCModel;
// A test names a path like this to hold or fail the next request for it, so that a state which
// normally passes quickly, or needs a refusal, can be photographed.
const QString kDetails = QStringLiteral("/zzharu/collection/getFolderDetails.action");
const QString kEntities = QStringLiteral("/zzharu/collection/getFolderEntities.action");

// Each test runs once per width in the suite's Values list. The width picks the device profile,
// ends the picture's file name and sets the pixel width that shot expects.
class CollectionScreensPngTest : public SocialUiTest, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    saved = Device::profile();
    // The profile is set before the base SetUp, so the base already works at the size under test.
    // 375 is above 320 and takes the larger phone, while 320 itself is not and takes the smaller
    // one.
    Device::setProfile(GetParam() > 320 ? DeviceProfile::phone375x667() : DeviceProfile::phone320x568());
    SocialUiTest::SetUp();
    ZQKeyValueStoreHelper::store()->createTableWithName(QString::fromLatin1(ZQCacheHelper::kListenFolderTable));
    // Emptied after it is created, so collections stored by an earlier test or by the other
    // width's run do not show up in the pages here.
    ZQKeyValueStoreHelper::store()->clearTable(QString::fromLatin1(ZQCacheHelper::kListenFolderTable));
  }
  void TearDown() override {
    SocialUiTest::TearDown();
    // Restored last, so the base TearDown still runs under the profile its SetUp ran under, and
    // tests that follow get back the one they started from.
    Device::setProfile(saved);
  }
  // Adds the width to the name, so "holders" becomes holders-320 and holders-375, and the two runs
  // do not overwrite each other. The width check is in pixels: at a scale of 2, 375 points must
  // give 750.
  void shot(const QString& name, const QStringList& placeholders = kCoverPlaceholders) {
    const QString path = save(QStringLiteral("%1-%2").arg(name).arg(int(GetParam())), nullptr, placeholders);
    // A fatal failure leaves this helper but not the test that called it: the width check is
    // skipped and the next step still runs.
    ASSERT_FALSE(path.isEmpty()) << name.toStdString();
    EXPECT_EQ(QImage(path).width(), int(GetParam() * Device::profile().scale));
  }
  // Opens a collection as another user's (type 1) from a record that carries nothing but the id,
  // then waits for the page to leave its loading state. It accepts whichever state follows, so
  // callers check for items, not found or failed themselves.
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
  DeviceProfile saved;
};

TEST_P(CollectionScreensPngTest, DetailPageOfAnotherUserInEveryState) {
  // The hold must be in place before the page is pushed, because opening the page sends the
  // request.
  holdNext(kDetails);
  auto record = std::make_shared<ZQListenCollection>();
  record->folderId = 3201;
  auto* loading = new VC(record);
  loading->setDetailViewType(1);
  showPushed(loading);
  EXPECT_EQ(loading->model().viewShowType.get(), Model::ShowLoading);
  // The details are still on their way, so the head knows no author and keeps the avatar
  // placeholder.
  QStringList noAuthorYet = kCoverPlaceholders;
  noAuthorYet.removeAll(QStringLiteral("default_head"));
  shot(QStringLiteral("detail-other-loading"), noAuthorYet);
  // Lets the held answer go before openOther asks for the same path again.
  release(kDetails);

  VC* page = openOther(3201);
  EXPECT_EQ(page->model().viewShowType.get(), Model::ShowItems);
  shot(QStringLiteral("detail-other-items"));
  driver->dragTo(page->contentTV(), QPointF(0, 300));
  drainMainQueue();
  shot(QStringLiteral("detail-other-scrolled"));
  driver->dragTo(page->contentTV(), QPointF(0, 0));
  // The pulled state is put together by hand: an offset 60 points above the top, a direct call of
  // the scroll callback, and isLoading raised until the picture is taken.
  page->contentTV()->setContentOffset(QPointF(0, -60));
  page->scrollViewDidScroll(page->contentTV());
  page->model().isLoading = true;
  driver->settle();
  shot(QStringLiteral("detail-other-pulled"));
  page->model().isLoading = false;

  VC* gone = openOther(3109);
  EXPECT_EQ(gone->model().viewShowType.get(), Model::ShowNotFound);
  shot(QStringLiteral("detail-other-notfound"));
  // Folder 3201 loaded normally above, so the refused entities request is what turns it into
  // ShowFailed. A collection that is gone, such as 3109, ends in ShowNotFound instead.
  failNext(kEntities, QStringLiteral("code=9"));
  VC* failed = openOther(3201);
  EXPECT_EQ(failed->model().viewShowType.get(), Model::ShowFailed);
  shot(QStringLiteral("detail-other-failed"));
}

TEST_P(CollectionScreensPngTest, OwnDetailPageEmptyItemsAndEditing) {
  // The signed-in owner's avatar, which the page's head shows.
  const std::shared_ptr<ZQUser> me = ZQUserManager::shareUserManager().activeUser();
  ASSERT_TRUE(me);
  // Set before a page opens, so the head finds the address when it is first filled.
  me->cover = service->baseUrl() + QStringLiteral("/files/images/cover-5.bmp");
  auto empty = storeOwnFolder(0, QStringLiteral("我的收藏"), 0, 1);
  auto* emptyPage = new VC(empty);
  showPushed(emptyPage);
  // Checked without a spinUntil of its own, unlike the pages of other users that openOther waits
  // for.
  EXPECT_EQ(emptyPage->model().viewShowType.get(), Model::ShowEmpty);
  shot(QStringLiteral("detail-own-empty"));

  auto record = storeOwnFolder(3101, QStringLiteral("通勤路上"), 6);
  // Stamped with the current clock so the figures line has a known text. The 6 given to
  // storeOwnFolder is the 6本书 in it.
  record->entityUpdateTime = Clock::current()->nowSeconds();
  storeOwnFolder(3150, QStringLiteral("另一个听单"), 2);
  auto* page = new VC(record);
  showPushed(page);
  // The floating back button shows its picture; the rows their titles; the figures line
  // its time.
  EXPECT_FALSE(page->backButton()->imageForState(ui::StateNormal).isNull());
  EXPECT_FALSE(ui::ImageStore::missingNames().contains(QStringLiteral("back_icon")));
  EXPECT_EQ(page->detailHead()->updateTime()->text(), QStringLiteral("30秒前更新    6本书    0人收藏"));
  // The cast gives null for a cell of another class, so the assertion stops the test before the
  // title is read.
  for (int row = 1; row <= 2; ++row) {
    auto* cell = qobject_cast<ZQListenCollectionDetailCell*>(driver->cellAt(page->contentTV(), {0, row}));
    ASSERT_NE(cell, nullptr) << row;
    EXPECT_TRUE(cell->titleLabel()->text().startsWith(QStringLiteral("收藏的书"))) << row;
    EXPECT_GT(cell->titleLabel()->frame().width(), 0) << row;
  }
  shot(QStringLiteral("detail-own-items"), kCoverPlaceholders + QStringList{QStringLiteral("square_loading")});
  // Editing starts before the rows are selected. Rows 1 and 3 are then the choice that the delete
  // and move steps work on.
  page->listenCollectionAction(ZQListenCollectionDetailActionBar::EditTag);
  page->didSelectRowAtIndexPath(page->contentTV(), {0, 1});
  page->didSelectRowAtIndexPath(page->contentTV(), {0, 3});
  driver->settle();
  shot(QStringLiteral("detail-own-editing"));
  page->editingBarAction(ZQListenCollectionDetailEditingBar::DeleteTag);
  driver->settle();
  shot(QStringLiteral("detail-own-delete-alert"));
  // Cancelling leaves the books in place for the move step, and the time advanced lets the alert
  // go before the sheet opens.
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消")));
  driver->advance(500);
  driver->settle();
  page->editingBarAction(ZQListenCollectionDetailEditingBar::MoveTag);
  driver->settle();
  // The default collection's row of the sheet shows its own picture, whatever its cover.
  EXPECT_TRUE(placeholdersOnlyBeside({QStringLiteral("我的收藏")}));
  shot(QStringLiteral("detail-own-move-sheet"), coversBut({QStringLiteral("mine_love_book")}));
}

TEST_P(CollectionScreensPngTest, HoldersCommentSquareAndMorePages) {
  auto* holders = new ZQEntityInFolderVC(1, 143);
  showPushed(holders);
  ASSERT_TRUE(spinUntil([&] { return holders->viewShowType.get() == ZQEntityInFolderVC::ShowList; }));
  shot(QStringLiteral("holders"));

  // Opened by id, the page shows the cover its opener gives it.
  auto* comment = ZQListenCollectionCommentVC::initWithListenFolderID(3201);
  comment->setCollectionCover(service->baseUrl() + QStringLiteral("/files/images/cover-2.bmp"));
  showPushed(comment);
  ASSERT_TRUE(spinUntil([&] { return comment->commentHelper() != nullptr; }));
  // The helper exists before its comments have come. Waiting for the request and then draining the
  // queue keeps the picture from being taken too early.
  ASSERT_TRUE(spinUntil([&] { return received(QStringLiteral("/zzharu/interactclient/GetBookComment.action")).size() > 0; }));
  drainMainQueue();
  shot(QStringLiteral("comment"));

  auto* square = new ZQListenFolderVC;
  showPushed(square);
  ASSERT_TRUE(spinUntil([&] { return square->viewShowType() == ZQListenFolderVC::ShowContent; }));
  drainMainQueue();
  shot(QStringLiteral("square"));
  driver->dragTo(square->contentTV(), QPointF(0, 400));
  shot(QStringLiteral("square-scrolled"));

  // Opens the page afresh on each of its three segments and waits for that segment's own list, in
  // whatever state it ends. The pictures run from more-0 to more-2, each with the width added.
  for (int page = 0; page < 3; ++page) {
    auto* more = new ZQMoreListenFolderVC(page);
    showPushed(more);
    ZQListenFolderListVC* list = more->listForPage(page);
    ASSERT_TRUE(spinUntil([&] { return list->viewShowType.get() != ZQListenFolderListVC::ShowLoading; }));
    drainMainQueue();
    shot(QStringLiteral("more-%1").arg(page));
  }
}

// SetUp knows two profiles. A further width such as 414 would still get the 375 phone while shot
// expects 414 points, so the choice there has to grow with this list.
INSTANTIATE_TEST_SUITE_P(Widths, CollectionScreensPngTest, ::testing::Values(320.0, 375.0));

}  // namespace
}  // namespace zq::test::collection_screens_png_test
