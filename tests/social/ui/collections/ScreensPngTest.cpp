// The listen-collection views, rows, sheet, screens and lists rendered headless at 320
// and 375 points (and the largest phone for the collection rows) for a person to look
// at, and the turning indicator on the driver's clock.
#include <QImage>
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "models/ZQBook.h"
#include "models/ZQCollection.h"
#include "models/ZQListenCollectionDetail.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/collections/ZQBigListenCollectionCell.h"
#include "social/ui/collections/ZQChooseListenCollectionView.h"
#include "social/ui/collections/ZQCreateListenCollectionVC.h"
#include "social/ui/collections/ZQEntityCell.h"
#include "social/ui/collections/ZQListenCollectionDetailActionBar.h"
#include "social/ui/collections/ZQListenCollectionDetailCell.h"
#include "social/ui/collections/ZQListenCollectionDetailEditingBar.h"
#include "social/ui/collections/ZQListenCollectionDetailHeadView.h"
#include "social/ui/collections/ZQListenCollectionRefreshView.h"
#include "social/ui/collections/ZQListenFolderListVC.h"
#include "social/ui/collections/ZQMyListenCollectionCell.h"
#include "screen/ui/CustomNavigationBar.h"
#include "social/ui/collections/ZQMoreListenFolderVC.h"
#include "support/BarHost.h"
#include "widgets/ui/segments/ZQSegement.h"
#include "support/TestSupport.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq::test::screens_png_test {
namespace {

// All three lists of the collections screen ask this path, so a rule scripted for it applies to
// each of them.
const QString kRecommend = QStringLiteral("/zzharu/collection/getRecommendFolders.action");

// Picks the phone that has the tested width: 414 passes the first test, 375 the second, and 320
// fails both and gets the smallest. A new width in the suite needs a branch here, or it is drawn
// on a phone of another width.
DeviceProfile profileFor(double width) {
  if (width > 400) return DeviceProfile::phone414x736();
  return width > 320 ? DeviceProfile::phone375x667() : DeviceProfile::phone320x568();
}

// Runs every picture at each width of the suite. The parameter is the width in points, and it also
// ends up in the file name.
class ScreensPngTest : public SocialUiTest, public ::testing::WithParamInterface<double> {
 protected:
  // The profile is set before the base SetUp, so that whatever the base builds is already made for
  // the tested phone.
  void SetUp() override {
    saved = Device::profile();
    Device::setProfile(profileFor(GetParam()));
    SocialUiTest::SetUp();
  }
  // The reverse order: the base is taken down while its own profile still holds, and then the
  // global profile is put back for the tests that follow.
  void TearDown() override {
    SocialUiTest::TearDown();
    Device::setProfile(saved);
  }
  // A plain grey screen to put views on.
  ui::View* board() {
    // Each call pushes a fresh screen, so views added for one case do not show in the picture of
    // the next.
    auto* screen = new ZQBaseVC;
    showPushed(screen);
    screen->view()->setBackgroundColor(QColor(238, 238, 238));
    return screen->view();
  }
  // A screen with the app's bar, as a book's detail from which the sheet opens.
  AppBarScreen* screenBelowBar(const QString& title) {
    auto* screen = new AppBarScreen(title);
    showPushed(screen);
    return screen;
  }
  // Saves the current screen as name-width and checks the picture's width in pixels, which is
  // points times scale: at a scale of 2, 375 points make 750 pixels. A failed ASSERT leaves only
  // this helper, so the calling test goes on to its next picture. Screens on which a placeholder
  // belongs pass a list made by coversBut in place of the default.
  void shot(const QString& name, const QStringList& placeholders = kCoverPlaceholders) {
    const QString path = save(QStringLiteral("%1-%2").arg(name).arg(int(GetParam())), nullptr, placeholders);
    ASSERT_FALSE(path.isEmpty()) << name.toStdString();
    EXPECT_EQ(QImage(path).width(), int(GetParam() * Device::profile().scale));
  }
  // The collection shown by the head view; only the author and the two badges vary. It is static
  // and cannot reach the fixture's service, so the picture addresses come from sharedService.
  static std::shared_ptr<ZQListenCollectionDetail> detail(qint64 authorId, qint64 isV, qint64 isMember) {
    auto d = std::make_shared<ZQListenCollectionDetail>();
    d->collectionName = QStringLiteral("睡前听的故事");
    d->authorId = authorId;
    d->authorName = QStringLiteral("听书小满");
    d->authorCover = sharedService()->baseUrl() + QStringLiteral("/files/images/cover-5.bmp");
    d->collectionCover = sharedService()->baseUrl() + QStringLiteral("/files/images/cover-6.bmp");
    // Counted back from the test clock, so the age shown stays 30 seconds whenever the test runs.
    d->updateTime = Clock::current()->nowSeconds() - 30;
    d->itemsCount = 12;
    d->collectedCount = 3;
    d->isV = isV;
    d->isMember = isMember;
    return d;
  }
  // The update state, strategy and pay type are all qint64, so swapping them still compiles. The
  // call item(4, title, 1, 2, 1, desc) means update state 1, strategy 2 and pay type 1.
  static std::shared_ptr<ZQCollection> item(qint64 type, const QString& title, qint64 update, qint64 strategy,
                                            qint64 payType, const QString& desc) {
    auto c = std::make_shared<ZQCollection>();
    c->entityType = type;
    c->entityTitle = title;
    c->entityDesc = desc;
    c->announcer = QStringLiteral("南风");
    c->author = QStringLiteral("北窗");
    c->hot = 123456;
    c->updateState = update;
    c->strategy = strategy;
    c->payType = payType;
    return c;
  }
  DeviceProfile saved;
};

TEST_P(ScreensPngTest, HeadViewsAndBars) {
  struct Case {
    const char* name;
    qint64 authorId, isV, isMember;
    double pull;
  };
  // User 3001 is the signed-in one, 4001 is somebody else, and the anonymous id stands for an
  // author not known yet. The last case repeats the first with the content pulled down by 90
  // points.
  const Case cases[] = {{"head-own-member", 3001, 0, 1, 0},
                        {"head-other-v", 4001, 1, 0, 0},
                        {"head-placeholder", kAnonymousUserId, 0, 0, 0},
                        {"head-stretched", 3001, 0, 1, 90}};
  const double w = Device::profile().width;
  for (const Case& c : cases) {
    ui::View* view = board();
    // Starts from an empty collection, so the texts checked below come from the detail and the
    // name set next, not from the constructor.
    auto* head = new ZQListenCollectionDetailHeadView(std::make_shared<ZQListenCollection>());
    head->setupWithListenCollectionDetail(*detail(c.authorId, c.isV, c.isMember));
    // Here the test itself decides about the edit button, hiding it on collections of other
    // authors. The check below then covers that the button can really be seen on the user's own.
    head->editBtn()->setHidden(c.authorId != 3001);
    head->updateFolderName(QStringLiteral("睡前听的故事"));
    auto* scroll = new ui::ScrollView;
    scroll->setFrame(view->bounds());
    // Taller than the longest of the tested phones, 736 points, so there is something to scroll at
    // each width.
    scroll->setContentSize(QSizeF(w, 1200));
    scroll->addSubview(head);
    auto* bar = new ZQListenCollectionDetailActionBar(QRectF(0, 174, w, 59), c.authorId == 3001 ? 0 : 1);
    scroll->addSubview(bar);
    view->addSubview(scroll);
    if (c.pull > 0) {
      // A negative offset is what a pull down produces. This scroll view has no delegate, so the
      // head has to be told to stretch by a direct call, and the offset must be in place by then.
      scroll->setContentOffset(QPointF(0, -c.pull));
      head->headImageViewMac(scroll);
    }
    driver->settle();
    // Adds the name of the case to the failures below, including those inside shot.
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(onScreen(QStringLiteral("睡前听的故事")));
    // The author's line shows for a known author only.
    EXPECT_EQ(onScreen(QStringLiteral("12本书")), c.authorId != kAnonymousUserId);
    EXPECT_EQ(onScreen(QStringLiteral("听书小满")), c.authorId != kAnonymousUserId);
    EXPECT_EQ(driver->isVisibleOnScreen(head->editBtn()), c.authorId == 3001);
    EXPECT_TRUE(onScreen(QStringLiteral("分享")) && onScreen(QStringLiteral("评论")));
    shot(QString::fromUtf8(c.name));
  }

  ui::View* view = board();
  // Four action bars 70 points apart take y from 80 to 360. The two editing bars follow at 360 and
  // 424 and end at 478, which still fits the shortest phone, 568 points high.
  double y = 80;
  for (int type : {0, 1}) {
    for (bool collected : {false, true}) {
      auto* bar = new ZQListenCollectionDetailActionBar(QRectF(0, y, w, 59), type);
      bar->setCollectedMark(collected);
      view->addSubview(bar);
      y += 70;
    }
  }
  for (bool enabled : {true, false}) {
    auto* editing = new ZQListenCollectionDetailEditingBar(QRectF(0, y, w, 54));
    editing->setBackgroundColor(QColor(224, 224, 224));
    editing->setTouchEnable(enabled);
    view->addSubview(editing);
    y += 64;
  }
  driver->settle();
  // These six words come from different bars, so a missing one points to the type or the collected
  // mark that lost its caption.
  for (const char* text : {"编辑", "收藏", "已收藏", "删除", "移动", "完成"})
    EXPECT_TRUE(onScreen(QString::fromUtf8(text))) << text;
  shot(QStringLiteral("bars"));
}

TEST_P(ScreensPngTest, ItemRowsLargeAndCompactRows) {
  const double w = Device::profile().width;
  // The rows vary type, update state, strategy and pay type so that different marks can be
  // compared in one picture. The first description mixes an ordinary and a full-width space, and
  // the last is empty.
  const QList<std::shared_ptr<ZQCollection>> items = {
      item(4, QStringLiteral("更新中的长篇小说"), 1, 2, 1, QStringLiteral("每天 更新　两章")),
      item(4, QStringLiteral("会员书"), 0, 2, 0, QStringLiteral("会员专享")),
      item(4, QStringLiteral("精品书"), 0, 0, 1, QStringLiteral("付费精品")),
      item(2, QStringLiteral("深夜节目"), 0, 0, 0, QStringLiteral("一档节目")),
      item(4, QStringLiteral("没有简介"), 0, 0, 0, QString()),
  };
  // Layout 0 is the normal row, 1 the editing row and 2 the editing row with its mark set. The
  // number also picks the picture name at the end, so the order of the names must match.
  for (int layout = 0; layout < 3; ++layout) {
    ui::View* view = board();
    // Five rows of 85 points from 64 end at 489, inside the shortest screen. A sixth would end at
    // 574 and be cut off there.
    double y = 64;
    for (const auto& it : items) {
      auto* row = new ZQListenCollectionDetailCell;
      row->setFrame(QRectF(0, y, w, 85));
      row->setCellDataWithCollection(it);
      if (layout == 0) {
        row->retSetFramesForNormal();
      } else {
        row->retSetFramesForEditing();
        row->setSelectedState(layout == 2);
      }
      view->addSubview(row);
      y += 85;
    }
    driver->settle();
    for (const auto& it : items) EXPECT_TRUE(onScreen(it->entityTitle)) << layout;
    shot(QStringList{"items-normal", "items-editing", "items-selected"}.at(layout));
  }

  ui::View* view = board();
  double y = 64;
  auto withItems = std::make_shared<ZQListenCollection>();
  withItems->collectionName = QStringLiteral("通勤路上");
  withItems->nickName = QStringLiteral("南风");
  withItems->itemsCount = 5;
  withItems->collectedCount = 31;
  withItems->collectionCover = service->baseUrl() + QStringLiteral("/files/images/cover-4.bmp");
  // A copy, so it keeps the same cover address and differs only in its name and item count. A
  // no-cover picture can then be due to the count of 0 and not to a missing address.
  auto empty = std::make_shared<ZQListenCollection>(*withItems);
  empty->collectionName = QStringLiteral("空听单");
  empty->itemsCount = 0;
  for (const auto& c : {withItems, empty}) {
    auto* big = new ZQBigListenCollectionCell;
    big->setFrame(QRectF(0, y, w, 85));
    big->setListenCollection(c);
    view->addSubview(big);
    y += 85;
  }
  auto book = std::make_shared<ZQBook>();
  book->setName(QStringLiteral("山城钟声"));
  book->setCover(service->baseUrl() + QStringLiteral("/files/images/cover-2.bmp"));
  book->announcer = QStringLiteral("北窗");
  book->hot = 98765;
  book->strategy = 2;
  auto programme = std::make_shared<ZQProgramme>();
  programme->name = QStringLiteral("夜读");
  programme->cover = service->baseUrl() + QStringLiteral("/files/images/cover-3.bmp");
  programme->announcer = QStringLiteral("小满");
  programme->playCount = 321;
  // One list of four records under their common base: the same cell class has to lay out a book, a
  // programme and a collection, with and without items. With the two large rows above, they end at
  // 514 points.
  const QList<std::shared_ptr<ZQBaseModel>> compact = {book, programme, withItems, empty};
  ZQEntityCell* emptyRow = nullptr;
  for (const auto& record : compact) {
    auto* row = new ZQEntityCell;
    row->setFrame(QRectF(0, y, w, 70));
    row->setDataSource(record);
    // Remembered so that the placeholder check below can look at this row alone.
    if (record == empty) emptyRow = row;
    view->addSubview(row);
    y += 70;
  }
  driver->settle();
  for (const char* text : {"通勤路上", "空听单", "山城钟声", "夜读", "31人收藏"})
    EXPECT_TRUE(onScreen(QString::fromUtf8(text))) << text;
  // The empty collection's compact row shows the no-cover picture whatever its address:
  // every other row shows its cover.
  const QStringList left = picturesShown(*driver, kCoverPlaceholders);
  // The comparison that follows would also hold if no placeholder were shown anywhere, so the
  // count is checked first: exactly one on the screen, and that one in the remembered row.
  EXPECT_EQ(left.size(), 1);
  EXPECT_EQ(left, placeholdersShown(*driver, kCoverPlaceholders, emptyRow)) << "only the empty collection's compact row";
  shot(QStringLiteral("large-and-compact-rows"), coversBut({QStringLiteral("deficiency_photo")}));
}

TEST_P(ScreensPngTest, SheetWithFooterAndWithThreeCollections) {
  AppBarScreen* screen = screenBelowBar(QStringLiteral("青石街旧事"));
  // Opens a sheet over the current screen and lets it settle. It hands the sheet back because the
  // first one has to be dismissed before the second opens.
  auto show = [&](const ZQList<ZQListenCollection>& list) {
    auto* sheet = new ZQChooseListenCollectionView(list);
    ZQTranslucenceView::showCustomView(sheet, true, 1, [](ZQTranslucenceView*, ui::View*) {});
    driver->settle();
    return sheet;
  };
  // Opened before the test stores any collection of its own, so the list is short enough for the
  // footer to show.
  auto* first = show(ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1));
  EXPECT_TRUE(onScreen(QStringLiteral("添加到听单")));
  EXPECT_TRUE(onScreen(QStringLiteral("创建新的听单")));
  // The hint is accepted in either of two wordings, with or without its opening words.
  EXPECT_TRUE(onScreen(QStringLiteral("提示：什么是听单?")) || onScreen(QStringLiteral("什么是听单")));
  EXPECT_EQ(screen->barTitle(), QStringLiteral("青石街旧事"));
  // An empty list means that nothing of the screen or the sheet reaches under the status bar.
  EXPECT_EQ(shownUnderStatusBar(*driver), QStringList());
  // The default collection's row shows its own picture, whatever its cover.
  EXPECT_TRUE(placeholdersOnlyBeside({QStringLiteral("我喜欢的书籍（默认收藏）")}));
  shot(QStringLiteral("sheet-footer"), coversBut({QStringLiteral("mine_love_book")}));
  // The first sheet must be gone before the next one opens. Its footer would otherwise still be
  // found by the check that there is none.
  first->dismiss();
  driver->settle();
  // The third argument is the number of items. The collection 睡前听 gets 0, which is what makes its
  // row show the no-cover picture.
  storeOwnFolder(0, QStringLiteral("我喜欢的书籍（默认收藏）"), 4, 1);
  storeOwnFolder(901, QStringLiteral("通勤路上"), 12);
  storeOwnFolder(902, QStringLiteral("睡前听"), 0);
  show(ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1));
  for (const char* text : {"创建新的听单", "我喜欢的书籍（默认收藏）", "睡前听", "通勤路上"})
    EXPECT_TRUE(onScreen(QString::fromUtf8(text))) << text;
  EXPECT_FALSE(onScreen(QStringLiteral("什么是听单"))) << "three collections leave no room for the footer";
  EXPECT_EQ(shownUnderStatusBar(*driver), QStringList());
  // The empty "睡前听" has no cover: its no-cover picture is what it shows; the default
  // collection shows its own.
  EXPECT_TRUE(placeholdersOnlyBeside({QStringLiteral("睡前听"), QStringLiteral("我喜欢的书籍（默认收藏）")}));
  shot(QStringLiteral("sheet-three"), coversBut({QStringLiteral("deficiency_photo"), QStringLiteral("mine_love_book")}));
}

TEST_P(ScreensPngTest, CreateAndEditScreensWithTheKeyboard) {
  // The same class serves both screens: without a collection it creates one, and with a stored one
  // it edits that.
  auto* create = new ZQCreateListenCollectionVC;
  showPushed(create);
  ASSERT_TRUE(driver->tap(create->textField()));
  // Tapping the field brings up the keyboard. The clock is moved on and the screen settled before
  // the shot, so that it is not caught halfway.
  driver->advance(300);
  driver->settle();
  shot(QStringLiteral("create"));
  auto folder = storeOwnFolder(903, QStringLiteral("旧名字"), 1);
  auto* edit = new ZQCreateListenCollectionVC(folder);
  showPushed(edit);
  ASSERT_TRUE(driver->tap(edit->textField()));
  driver->advance(300);
  driver->settle();
  shot(QStringLiteral("edit"));
}

TEST_P(ScreensPngTest, ListPagesOfKindsFourAndFive) {
  // This page has to be opened and shot before any folder is stored. The filled one below is a new
  // page that reads the store afresh.
  auto* emptyFour = new ZQListenFolderListVC(4);
  emptyFour->setTitle(QStringLiteral("我收藏的听单"));
  showPushed(emptyFour);
  shot(QStringLiteral("list-4-empty"));
  storeCollectedFolder(811, QStringLiteral("别人的听单"));
  storeCollectedFolder(812, QStringLiteral("午后"));
  auto* four = new ZQListenFolderListVC(4);
  four->setTitle(QStringLiteral("我收藏的听单"));
  showPushed(four);
  shot(QStringLiteral("list-4-rows"));

  // Kind five is the 推荐 page of 听单, and shows there. The screen's three lists load at once,
  // each with a request of the same path: a scripted reply is scripted for all three, which
  // come in any order.
  auto openRecommended = [&] {
    // Every call opens a new screen with its own three lists, so the error, the wait and the rows
    // are each seen on a page with no history.
    auto* more = new ZQMoreListenFolderVC(0);
    showPushed(more);
    EXPECT_EQ(customNavigationBarTitleView(more)->text(), QStringLiteral("听单"));
    // Confirms that the list handed back is the one on show, since the picture would otherwise be
    // of another segment. An index out of range gives an empty title and fails the comparison.
    EXPECT_EQ(more->folderSegment()->titles().value(more->folderSegment()->selectedIndex()), QStringLiteral("推荐"));
    return more->recomendFolderVC();
  };
  // A rule of the service for the next three requests of the lists' path.
  auto forTheThreeLists = [&](const QString& rule) {
    // The rule ends after three requests, one for each list of a single opening, so the next
    // opening is not touched by it.
    control(*service, QStringLiteral("/_test/fail?path=") + kRecommend + QStringLiteral("&times=3&") + rule);
  };
  // The failure and the wait first, while no list is kept from an earlier reply.
  forTheThreeLists(QStringLiteral("code=9"));
  ZQListenFolderListVC* failed = openRecommended();
  ASSERT_TRUE(failed);
  ASSERT_TRUE(spinUntil([&] { return failed->viewShowType.get() == ZQListenFolderListVC::ShowError; }));
  EXPECT_EQ(shownUnderStatusBar(*driver), QStringList());
  shot(QStringLiteral("list-5-error"));
  // One list in the error state does not mean that the other two have been answered. All must be
  // finished before the next rule is set, or it could be spent on requests of this screen.
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  // The replies are held back, so the loading state lasts until they are released and can be
  // checked at once, without a wait.
  forTheThreeLists(QStringLiteral("hold=1"));
  ZQListenFolderListVC* loading = openRecommended();
  ASSERT_TRUE(loading);
  EXPECT_EQ(loading->viewShowType.get(), ZQListenFolderListVC::ShowLoading);
  EXPECT_EQ(shownUnderStatusBar(*driver), QStringList());
  shot(QStringLiteral("list-5-loading"));
  // Lets the held replies go once the picture is taken, so that the last opening gets its rows.
  release(kRecommend);
  ZQListenFolderListVC* five = openRecommended();
  ASSERT_TRUE(five);
  ASSERT_TRUE(spinUntil([&] { return five->viewShowType.get() == ZQListenFolderListVC::ShowList; }));
  EXPECT_EQ(shownUnderStatusBar(*driver), QStringList());
  shot(QStringLiteral("list-5-rows"));
}

TEST_P(ScreensPngTest, CollectionRowsOfEveryOriginAndTheIndicator) {
  const double w = Device::profile().width;
  // Two boards with the same rows, first without updates and then with 7 on each row.
  for (qint64 updates : {0, 7}) {
    ui::View* view = board();
    double y = 64;
    for (qint64 origin : {0, 2, 3, 4, 5}) {
      auto c = std::make_shared<ZQListenCollection>();
      c->collectionName = QStringLiteral("听单 %1").arg(origin);
      c->nickName = QStringLiteral("南风");
      c->itemsCount = 12;
      c->collectedCount = 3;
      c->updateCount = updates;
      c->updateTime = Clock::current()->nowSeconds() - 3600;
      // The covers run with the origin, cover-1 for 0 up to cover-6 for 5, so a row showing
      // another row's picture can be spotted.
      c->collectionCover = service->baseUrl() + QStringLiteral("/files/images/cover-%1.bmp").arg(origin + 1);
      auto* row = new ZQMyListenCollectionCell;
      row->setFrame(QRectF(0, y, w, ZQMyListenCollectionCell::kRowHeight));
      // Only origin 3 is given a picture name. It also has a valid cover address, which the row
      // must ignore.
      row->setCellWithListenCollection(*c, origin == 3 ? QStringLiteral("mine_love_book") : QString(), origin);
      row->hiddenIntoImage();
      row->resetBottomLineWithLeftMargin(77);
      view->addSubview(row);
      y += ZQMyListenCollectionCell::kRowHeight;
    }
    driver->settle();
    for (qint64 origin : {0, 2, 3, 4, 5}) EXPECT_TRUE(onScreen(QStringLiteral("听单 %1").arg(origin))) << origin;
    // The digit 7 occurs in none of the names or counts set above, so finding it means a badge.
    // The search is limited to this board, and the check works both ways: no badge at 0, at least
    // one at 7.
    EXPECT_EQ(driver->findAllByText(QStringLiteral("7"), view).size() > 0, updates > 0) << "the update badges";
    // The default collection (origin 3) shows the picture it is given, never its cover.
    EXPECT_TRUE(placeholdersOnlyBeside({QStringLiteral("听单 3")}));
    shot(updates ? QStringLiteral("collection-rows-badge") : QStringLiteral("collection-rows"),
         coversBut({QStringLiteral("mine_love_book")}));
  }

  ui::View* plain = board();
  // Centred across the screen: at 320 points the left edge is at 130, at 414 it is at 177.
  auto* indicator = new ZQListenCollectionRefreshView(QRectF((w - 60) / 2, 200, 60, 60));
  plain->addSubview(indicator);
  indicator->rotateStart();
  // Some time has to pass after the start for the picture to show the image partly turned.
  driver->advance(100);
  EXPECT_TRUE(driver->isVisibleOnScreen(indicator));
  EXPECT_TRUE(driver->isVisibleOnScreen(indicator->rotateImage()));
  shot(QStringLiteral("indicator"));
}

// One width for each branch of profileFor, so every test above runs three times and writes three
// sets of pictures.
INSTANTIATE_TEST_SUITE_P(Widths, ScreensPngTest, ::testing::Values(320.0, 375.0, 414.0));

// Takes no width, because nothing in the indicator depends on the screen, and one run is enough.
class RefreshIndicatorTest : public SocialUiTest {};

TEST_F(RefreshIndicatorTest, TurnsCumulativelyUnderItsKeyAndStops) {
  ZQListenCollectionRefreshView view(QRectF(0, 0, 60, 60));
  // The image is half as wide as the 60 point view and centred in it: (60 - 30) / 2 gives 15 on
  // each side.
  EXPECT_EQ(view.rotateImage()->frame(), QRectF(15, 15, 30, 30));
  EXPECT_EQ(view.alpha(), 0.7);
  EXPECT_EQ(view.layer().cornerRadius(), 4);
  ui::Layer& layer = view.rotateImage()->layer();
  view.rotateStart();
  view.rotateStart();  // a second start replaces the first
  // Both starts use the same key, so a single animation remains. Under two keys they would add up
  // and the angles below would be wrong.
  EXPECT_EQ(layer.animationKeys(), QStringList{QStringLiteral("rotateAnimationAnimation")});
  EXPECT_EQ(layer.speed(), 3);
  auto turn = layer.animationForKey(QStringLiteral("rotateAnimationAnimation"));
  ASSERT_TRUE(turn);
  EXPECT_TRUE(turn->cumulative);
  // Every 0.1 s at speed 3 adds 1.5 steps of a quarter of π: the turn keeps adding up.
  auto angle = [&] { return layer.presentationValue(QStringLiteral("transform.rotation.z"), 0.0).toDouble(); };
  // Angles are compared as differences, so the test does not depend on where the turn stood at its
  // start.
  const double start = angle();
  driver->advance(100);
  const double later = angle();
  // In 0.1 s at speed 3 the layer lives through 0.3 s, and at 0.2 s a step that is 1.5 steps,
  // about 1.178 radians.
  EXPECT_NEAR(later - start, 1.5 * 0.7853982, 1e-3);
  driver->advance(100);
  // The second stretch carries the turn to 3 steps in all. A turn that began again from zero at
  // each step would not show the same gain twice.
  EXPECT_NEAR(angle() - later, 1.5 * 0.7853982, 1e-3);
  view.rotateStop();
  EXPECT_FALSE(view.isRotating());
  // Stopping has to remove the animation and not merely freeze it, since a frozen one would still
  // report the angle it had reached.
  EXPECT_NEAR(layer.presentationValue(QStringLiteral("transform.rotation.z"), 0.0).toDouble(), 0, 1e-9);
}

}  // namespace
}  // namespace zq::test::screens_png_test
