// The mine tab's rows, the user head view and the recent-listens list: layouts with fixed
// text metrics, the head view's show types, measurements, stretch and hit test, and the
// list against a real database (the cap, the listen-time text, deletes, the empty view,
// the recommend picker).
#include <gtest/gtest.h>

#include "MineUiSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "mine/ui/ZQMineArt.h"
#include "mine/ui/ZQMoreHeaderCell.h"
#include "mine/ui/tab/ZQHistoryListVC.h"
#include "mine/ui/tab/ZQHistoryListView.h"
#include "mine/ui/tab/ZQMineHeadView.h"
#include "mine/ui/tab/ZQMineItemCell.h"
#include "mine/ui/tab/ZQMoreItemCell.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "support/ArtTestSupport.h"
#include "widgets/ui/controls/ZQBadge.h"
#include "widgets/ui/rows/ZQBooklistCell.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq::test::mine_views_test {
namespace {

TEST(MineArt, EveryPictureShows) {
  registerMineArt();
  expectArtTableDrawn(QStringLiteral("mine"));
}

// With fixed metrics a character is as wide as its font size, which lets the tests below state
// frames as exact numbers. The metrics are installed globally, so TearDown removes them before the
// base fixture is taken down.
class MineViewsTest : public MineUiTest {
 protected:
  void SetUp() override {
    MineUiTest::SetUp();
    ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>());
  }
  void TearDown() override {
    ui::TextMetrics::install(nullptr);
    MineUiTest::TearDown();
  }
  // Forces the layout at once, so a test can read the subviews' frames without a window or a turn
  // of the event loop.
  static void layOut(ui::TableViewCell* cell, double height) {
    cell->setFrame(QRectF(0, 0, Device::profile().width, height));
    cell->layoutIfNeeded();
  }
};

// In a row 50 high, things are centred vertically: the 20-point icon sits at (50 - 20) / 2 = 15
// and the 17-point title at 16.5. Horizontally, the icon ends at 13 + 24 = 37 and the title
// follows 10 later at 47. Two characters of 16 make it 32 wide, ending at 79, and the description
// starts 5 after that, at 84.
TEST_F(MineViewsTest, ItemRowsLayOutAroundTheirTitle) {
  ZQMineItemCell row(ui::TableViewCell::Style::Default, QStringLiteral("item"));
  row.setFrame(QRectF(0, 0, 375, 50));
  QImage pixels(24, 20, QImage::Format_ARGB32);
  pixels.fill(Qt::red);
  row.adjustIconFrameWithImg(ui::Image(pixels));
  EXPECT_EQ(row.leftImageView()->frame(), QRectF(13, 15, 24, 20));
  // A short title: the description fills up to 33 points before the right edge.
  row.settingTitle()->setText(QStringLiteral("绑定"));
  row.layoutIfNeeded();
  EXPECT_EQ(row.settingTitle()->frame(), QRectF(47, 16.5, 32, 17));
  EXPECT_EQ(row.descLabel()->frame(), QRectF(84, 0, 375 - 84 - 33, 50));
  EXPECT_EQ(row.rightImageView()->frame(), QRectF(351, 17.5, 9, 15));
  EXPECT_EQ(row.itemNewIcon()->frame().x(), 89);
  EXPECT_EQ(row.bottomLine()->frame().x(), 47);
  row.setWholeBottomLine(true);
  // A long title pushes the description right, never to a negative width.
  row.settingTitle()->setText(QString(30, QChar(0x4E66)));
  row.layoutIfNeeded();
  EXPECT_EQ(row.settingTitle()->frame().width(), 30 * 16);
  EXPECT_GE(row.descLabel()->frame().x(), row.settingTitle()->frame().right());
  EXPECT_EQ(row.descLabel()->frame().width(), 0);
  EXPECT_EQ(row.bottomLine()->frame().x(), 0);

  ZQMoreItemCell more(ui::TableViewCell::Style::Default, QStringLiteral("more"));
  // The same centring at another height: (44 - 17) / 2 = 13.5.
  layOut(&more, 44);
  EXPECT_EQ(more.settingTitle()->frame(), QRectF(47, 13.5, 200, 17));
  EXPECT_TRUE(more.topLine1PX()->isHidden());
  more.setShowTopLine(true);
  EXPECT_FALSE(more.topLine1PX()->isHidden());
  // The arrow once taken out does not come back.
  more.setShowMoreImage(false);
  more.setShowMoreImage(true);
  EXPECT_EQ(more.rightImageView()->superview(), nullptr);
  EXPECT_TRUE(more.rightImageView()->isHidden());
  // A separator row loses its title from the view tree but keeps its bottom line.
  more.setSeparatorCell(true);
  EXPECT_EQ(more.settingTitle()->superview(), nullptr);
  EXPECT_EQ(more.bottomLine1PX()->superview(), &more);
}

TEST_F(MineViewsTest, HeaderRowsStartWithoutButtonOrBadgeAndReportTaps) {
  struct Recorder : ZQMoreHeaderCellDelegate {
    int taps = 0;
    void moreBtnTouch(ZQMoreHeaderCell*, ui::Button*) override { ++taps; }
  } recorder;
  ZQMoreHeaderCell header;
  EXPECT_TRUE(header.moreButton()->isHidden());
  EXPECT_TRUE(header.badgeImgV()->isHidden());
  EXPECT_EQ(header.moreButton()->frame(), QRectF(325, 15, 40, 20));
  EXPECT_EQ(header.badgeImgV()->frame(), QRectF(355, 16, 8, 8));
  // The count of 1 at the end covers this tap too: it must neither crash nor be delivered later.
  header.moreButton()->sendActionsForControlEvents(ui::TouchUpInside);  // no delegate: nothing
  QObject owner;
  // Recorder is not a QObject, so a separate one is passed along as its owner.
  header.setDelegate(&recorder, &owner);
  header.moreButton()->sendActionsForControlEvents(ui::TouchUpInside);
  EXPECT_EQ(recorder.taps, 1);
}

// Id 3001 differs from the active user 2001, so the head view treats the result as somebody else
// unless a test overwrites aId.
std::shared_ptr<ZQAnnouncer> announcer(const QString& name, const QString& desc, bool member = false) {
  auto a = std::make_shared<ZQAnnouncer>();
  a->aId = 3001;
  a->nickName = name;
  a->desc = desc;
  if (member) a->flag |= 0x4000;
  return a;
}

// One head view goes through all the steps, so the order matters: each set-up call must replace
// what the previous person left, and showAllDes toggles from the state the last call reached.
TEST_F(MineViewsTest, HeadViewShowsEachTypeAndMeasuresTheSignature) {
  const double w = Device::profile().width;
  ZQMineHeadView head(QRectF(0, 0, w, 252));
  // Signatures: the default text for empty and "null"-holding ones.
  for (const QString& desc : {QString(), QStringLiteral("null"), QStringLiteral("我的null简介")}) {
    head.setupShowContentWithUser(announcer(QStringLiteral("白露"), desc), 2);
    EXPECT_EQ(head.tagsLabel()->text(), QStringLiteral("嗯，这是个墨鲸，个人简介都没有")) << desc.toStdString();
  }
  // The expand button only for a one-line width beyond 0.8 W (12-point characters here);
  // line breaks do not count.
  const int fits = int(0.8 * w / 12);
  head.setupShowContentWithUser(announcer(QStringLiteral("白露"), QString(fits, QChar(0x58F0))), 2);
  EXPECT_EQ(head.desBtn()->superview(), nullptr);
  head.setupShowContentWithUser(announcer(QStringLiteral("白露"), QString(fits, QChar(0x58F0)) + QStringLiteral("\n\r")), 2);
  EXPECT_EQ(head.desBtn()->superview(), nullptr);
  const QString longDesc = QString(fits * 3, QChar(0x58F0));
  head.setupShowContentWithUser(announcer(QStringLiteral("白露"), longDesc), 2);
  ASSERT_EQ(head.desBtn()->superview(), &head);
  // Expanding asks for the base height plus the signature's: 252 for another user.
  std::optional<std::pair<bool, QRectF>> asked;
  head.setRefreshHeadViewBlock([&](bool expanded, const QRectF& frame) { asked = {expanded, frame}; });
  head.showAllDes();
  const double h = head.sizeForSignatureTitle(longDesc, head.tagsLabel()->font(), false).height();
  ASSERT_TRUE(asked);
  EXPECT_TRUE(asked->first);
  EXPECT_EQ(asked->second, QRectF(0, 0, w, 252 + h));
  // The block just reports the frame that is wanted. Whoever hosts the view applies it and then
  // calls this, which the test does by hand; the background grows from 190 by the same signature
  // height.
  head.updateFrameWhenBtnExpanding(true);
  EXPECT_DOUBLE_EQ(head.imgBGheight(), 190 + h);
  EXPECT_EQ(head.tagsLabel()->numberOfLines(), 0);
  // The second call collapses again and asks for the plain 252.
  head.showAllDes();
  EXPECT_EQ(asked->second, QRectF(0, 0, w, 252));
  head.updateFrameWhenBtnExpanding(false);
  EXPECT_DOUBLE_EQ(head.imgBGheight(), 190);
  // On the user's own page the base is 190.
  auto own = announcer(QStringLiteral("小鲸鱼"), longDesc);
  // Matching the active user's id is what makes this the user's own page. The view was collapsed
  // just above, so the next showAllDes expands it.
  own->aId = 2001;
  head.setupShowContentWithUser(own, 2);
  head.showAllDes();
  EXPECT_EQ(asked->second, QRectF(0, 0, w, 190 + h));

  // A member's name moves left by 5 with the mark 5 after it; a plain name stays centred.
  head.setupShowContentWithUser(announcer(QStringLiteral("白露"), QString()), 2);
  EXPECT_EQ(head.nameLabel()->frame(), QRectF(0.1 * w, 118, 0.8 * w, 17));
  EXPECT_TRUE(head.memeberImage()->isHidden());
  auto user = std::make_shared<ZQUser>();
  user->userId = 2001;
  user->nickname = QStringLiteral("小鲸鱼");
  user->feeType = 3;
  user->isV = 1;
  user->desrc = QStringLiteral("每天听一本书");
  head.setupShowContentWithUser(user, 0);
  // Three characters of 17 make the name 51 wide. At a width of 375 it starts at 187.5 - 25.5 - 5
  // = 157 and ends at 208, and the mark follows at 213. Without a mark the label is a fixed box of
  // 0.8 W instead.
  EXPECT_EQ(head.nameLabel()->frame(), QRectF(w / 2 - 51 / 2.0 - 5, 118, 51, 17));
  EXPECT_EQ(head.memeberImage()->frame(), QRectF(w / 2 - 25.5 - 5 + 51 + 5, 120, 25, 14));
  EXPECT_FALSE(head.memeberImage()->isHidden());
  EXPECT_FALSE(head.verifyIcon()->isHidden());
  EXPECT_EQ(head.tagsLabel()->text(), QStringLiteral("每天听一本书"));
  // Signed out: the controls instead of name and signature.
  head.setupShowContentWithUser(std::shared_ptr<ZQAnnouncer>(), 1);
  EXPECT_TRUE(head.nameLabel()->isHidden());
  EXPECT_TRUE(head.tagsLabel()->isHidden());
  EXPECT_TRUE(head.verifyIcon()->isHidden());
  EXPECT_TRUE(driver->findByText(QStringLiteral("登录后您可以享受云同步以及更多特权"), &head));
}

// The head view is 150 high, yet its picture reaches down to 190 and its expand button lies lower
// than its own bounds. Both parts of the test depend on content outside the frame.
TEST_F(MineViewsTest, HeadViewStretchesWithThePullAndTakesTapsBeyondItsBounds) {
  const double w = Device::profile().width;
  auto* host = new ui::ScrollView;
  host->setFrame(QRectF(0, 0, w, 600));
  auto* head = new ZQMineHeadView(QRectF(0, 0, w, 150));
  host->addSubview(head);
  head->setupShowContentWithUser(announcer(QStringLiteral("白露"), QString(200, QChar(0x58F0))), 2);
  // At a width of 375 the offset is 190 - 375 - 50 = -235. The picture's top must follow it to
  // -235 while its bottom stays at 190, which makes it 425 high.
  host->setContentOffset(QPointF(0, 190 - w - 50));
  head->headMax(host);
  EXPECT_EQ(head->imgBG()->frame(), QRectF(0, 190 - w - 50, w, 190 - (190 - w - 50)));
  EXPECT_EQ(head->masking()->frame(), head->imgBG()->frame());
  host->setContentOffset(QPointF(0, 0));
  // Read after the offset is back at zero, so the comparison shows that headMax itself leaves the
  // frame alone when nothing is pulled.
  const QRectF before = head->imgBG()->frame();
  head->headMax(host);
  EXPECT_EQ(head->imgBG()->frame(), before);
  // The expand button lies below the view's 150 points: a tap there still reaches it.
  const QPointF inButton = head->desBtn()->frame().center();
  // Guards the premise: were the button inside the bounds, the hit test below would prove nothing.
  ASSERT_GT(inButton.y(), 150);
  EXPECT_EQ(head->hitTest(inButton, nullptr), head->desBtn());
  delete host;
}

class HistoryListTest : public MineUiTest {
 protected:
  // The list is pushed above a plain root so that it can be popped again. Rows have to be stored
  // before this call, because the list has already loaded when it returns.
  ZQHistoryListVC* open() {
    auto* root = new ZQBaseVC;
    showRoot(root);
    auto* list = new ZQHistoryListVC;
    nav->pushViewController(list, false);
    driver->settle();
    return list;
  }
};

TEST_F(HistoryListTest, ListsTheFiftyNewestWithWhereTheUserStopped) {
  const double now = Clock::current()->nowSeconds();
  // Rows lie one second apart, so i = 54 is the newest and the cap of 50 should drop i = 0 to 4.
  // Just the newest row has a position, which lets the text of row 0 prove the order as well.
  for (int i = 0; i < 55; ++i) storeHistory(1000 + i, i % 2 ? 2 : 4, now - 600 + i, 1, 7, i == 54 ? 3725.9 : 0);
  auto* list = open()->historyListView();
  EXPECT_EQ(list->playHistorys().size(), 50);
  EXPECT_TRUE(list->nothingHintView()->isHidden());
  EXPECT_TRUE(list->loadingView()->isHidden());
  auto* first = qobject_cast<ZQBooklistCell*>(driver->cellAt(list->historyTableView(), ui::IndexPath(0, 0)));
  ASSERT_TRUE(first);
  // 3725.9 seconds are 62 minutes and 5.9 seconds: minutes run on past 60 and the fraction is cut,
  // not rounded.
  EXPECT_TRUE(first->listenTimeLabel()->text().endsWith(QStringLiteral("听至第7集62:05")))
      << first->listenTimeLabel()->text().toStdString();
  saveMine(QStringLiteral("history-list-full.png"));
  // Odd positions still read as a time.
  auto odd = std::make_shared<ZQPlayHistory>();
  odd->progress = -5;
  odd->audioIndex = 2;
  EXPECT_TRUE(ZQHistoryListView::listenTimeText(*odd).endsWith(QStringLiteral("听至第2集00:00")));
  // Converting a double this large to an integer is undefined in C++, so the range has to be
  // checked before the conversion.
  odd->progress = 1e300;
  EXPECT_TRUE(ZQHistoryListView::listenTimeText(*odd).endsWith(QStringLiteral("听至第2集00:00")));
}

// The later update time puts book 101 in row 0 and programme 201 in row 1. They differ in update
// state and record state, and the test follows how each is deleted.
TEST_F(HistoryListTest, DeletesAfterTheAlertAndShowsTheEmptyView) {
  storeHistory(101, 4, 2000, 1012, 2, 30, 1, 1);  // a marked book from the service
  storeHistory(201, 2, 1000, 20101, 1, 0, 0, 0);  // a programme of this device only
  int posted = 0;
  // The observer captures a local counter by reference, so it is removed through its token before
  // the test ends.
  const auto token = NotificationCenter::defaultCenter().addObserver(
      QString::fromLatin1(kLocalBookUpdateStateChangeNotification), nullptr, [&](const Notification&) { ++posted; });
  auto* list = open()->historyListView();
  ASSERT_EQ(list->playHistorys().size(), 2);
  // The cell is looked up anew on each call because a deletion changes the rows. An ASSERT_ in
  // here leaves just the lambda, and the test itself goes on.
  const auto deleteRow = [&](int row, const char* button) {
    auto* cell = qobject_cast<ZQBooklistCell*>(driver->cellAt(list->historyTableView(), ui::IndexPath(0, row)));
    ASSERT_TRUE(cell && cell->deleteButton());
    ASSERT_TRUE(driver->tap(cell->deleteButton())) << driver->lastFailure().toStdString();
    driver->settle();
    ASSERT_TRUE(driver->tapText(QString::fromUtf8(button))) << driver->lastFailure().toStdString();
    driver->settle();
  };
  deleteRow(0, "取消");
  EXPECT_EQ(list->playHistorys().size(), 2);
  deleteRow(0, "确定");
  EXPECT_EQ(posted, 1);
  // The synced row waits as a deletion to send; the device's own row goes at once.
  EXPECT_EQ(ZQDBManager::shareDBManager().queryUserPlayHistorysWithRecordState(-1).size(), 1);
  // Row 0 again: the remaining programme has moved up. Its deletion must not post the book
  // notification, so the count stays at 1.
  deleteRow(0, "确定");
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(ZQDBManager::shareDBManager().queryUserPlayHistorysWithRecordState(0).size(), 0);
  NotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_FALSE(list->nothingHintView()->isHidden());
  EXPECT_EQ(list->nothingHintView()->errorMessageLabel()->text(), QStringLiteral("咦，还没有开始收听？"));
  saveMine(QStringLiteral("history-list-empty.png"));
  // A save of the playing position reloads the list.
  storeHistory(102, 4, 3000, 1021);
  // No settle follows, so the reload has to happen within the post. The result is one row, not
  // two, because book 101, still stored as a pending deletion, must stay hidden.
  NotificationCenter::defaultCenter().post(QStringLiteral("ZQPlayManagerNotificationPlayHistoryChanged"));
  EXPECT_EQ(list->playHistorys().size(), 1);
  EXPECT_TRUE(list->nothingHintView()->isHidden());
  // Back pops the screen.
  nav->popViewController(false);
  driver->settle();
  EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(HistoryListTest, TheRecommendPickerCallsBackOnlyFromItsButton) {
  storeHistory(101, 4, 2000, 1012, 2, 30);
  auto* root = new ZQBaseVC;
  showRoot(root);
  auto* list = new ZQHistoryListView(root->view()->bounds(), 1, QString(), QStringLiteral("没有可推荐的"),
                                     QStringLiteral("先去听听吧"));
  root->view()->addSubview(list);
  std::shared_ptr<ZQPlayHistory> picked;
  list->setSelectListenRecommend([&](const std::shared_ptr<ZQPlayHistory>& h) { picked = h; });
  // Used without its controller here, the list is told to load by the test, after the callback is
  // set.
  list->loadHistoryData();
  driver->settle();
  auto* cell = qobject_cast<ZQBooklistCell*>(driver->cellAt(list->historyTableView(), ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell && cell->recommendButton());
  ASSERT_TRUE(driver->tap(cell));
  // The row's tap may open its screen later, so the test waits for the push before checking that
  // nothing was picked.
  ASSERT_TRUE(driver->runUntil([&] { return nav->viewControllers().size() > 1; }));
  EXPECT_FALSE(picked);
  EXPECT_EQ(nav->viewControllers().size(), 2) << "a tap on the row still continues the listening";
  // Back to the root, so that the same cell is on screen again for the tap on its button.
  nav->popToRootViewController(false);
  driver->settle();
  ASSERT_TRUE(driver->tap(cell->recommendButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->entityId, 101);
}

}  // namespace
}  // namespace zq::test::mine_views_test
