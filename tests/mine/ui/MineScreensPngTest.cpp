// Pictures of the mine tab (anonymous and empty; an announcer with listens, collections
// and both badges) and of the user head view collapsed and expanded, for a person to look
// at; each checks that what it shows is there.
#include <gtest/gtest.h>

#include "MineUiSupport.h"
#include "account/requests/ZQPlayHistorySync.h"
#include "mine/ui/ZQMineVC.h"
#include "mine/ui/ZQMoreHeaderCell.h"
#include "mine/ui/tab/ZQMineHeadView.h"
#include "mine/ui/tab/ZQMineVCModel.h"
#include "platform/ui/Button.h"
#include "models/ZQAnnouncer.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace zq::test::mine_screens_png_test {
namespace {

// Builds each scene from stored data or a hand-made announcer, shows it as the root and saves a
// picture at the points worth seeing. The tab reads its stores when viewWillAppear is called, so
// data is stored first and the call follows. The checks beside the pictures cover row counts,
// texts and badges.
class MineScreensPngTest : public MineUiTest {};

TEST_F(MineScreensPngTest, TheTabAnonymousAndEmptyThenForAnAnnouncer) {
  becomeAnonymous();
  auto* tab = new ZQMineVC;
  showRoot(tab);
  // Called by hand to make the tab fill itself for the anonymous user; the same call later brings
  // in the announcer's data.
  tab->viewWillAppear(false);
  EXPECT_FALSE(saveMine(QStringLiteral("mine-tab-anonymous.png")).isEmpty());
  EXPECT_EQ(tab->contentTV()->numberOfRowsInSection(1), 0);
  EXPECT_FALSE(driver->findByText(QStringLiteral("最近收听"))) << "a section without items has no header either";
  EXPECT_TRUE(driver->findByText(QStringLiteral("我的下载")));

  becomeMineUser(3001, true, 7);
  // Times are set back from the current clock: two minutes, one hour, two days and three days, so
  // the order of the listens is fixed whatever the date.
  const double now = Clock::current()->nowSeconds();
  storeHistory(101, 4, now - 120, 1012, 2, 75, 1, 1, QStringLiteral("青石街旧事"));
  storeHistory(201, 2, now - 3600, 20103, 3, 41, 0, 1, QStringLiteral("夜读时间"));
  storeHistory(103, 4, now - 86400 * 2, 10304, 4, 125, 0, 1, QStringLiteral("北岭夜话"));
  // The oldest of four listens: it is stored as marked but falls outside the three shown.
  storeHistory(104, 4, now - 86400 * 3, 10401, 1, 10, 1, 1, QStringLiteral("潮汐之间"));
  storeDownload(101, 4, 1011);
  storeOwnFolder(601, QStringLiteral("我喜欢的"), 2, 1);
  storeOwnFolder(602, QStringLiteral("睡前听"), 1);
  // A stored count above zero, together with a listen on show, lights the badge on the listens'
  // header.
  UserDefaults::standard().setInteger(1, QString::fromLatin1(ZQPlayHistorySync::kMoreUpdateCountKey));
  tab->viewWillAppear(false);
  driver->settle();
  EXPECT_FALSE(saveMine(QStringLiteral("mine-tab-announcer.png")).isEmpty());
  // The collections' header comes with its rows: scrolled up, both show under it.
  EXPECT_EQ(tab->contentTV()->numberOfRowsInSection(2), 3);
  // Row 2 is the last in the section: the header is row 0, followed by the two collections.
  tab->contentTV()->scrollToRowAtIndexPath(ui::IndexPath(2, 2), ui::TableViewScrollPosition::Bottom, false);
  driver->settle();
  EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByText(QStringLiteral("我创建的听单"))));
  EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByText(QStringLiteral("睡前听"))));
  EXPECT_FALSE(saveMine(QStringLiteral("mine-tab-announcer-collections.png")).isEmpty());
  tab->contentTV()->scrollToRowAtIndexPath(ui::IndexPath(0, 0), ui::TableViewScrollPosition::Top, false);
  driver->settle();
  EXPECT_TRUE(driver->findByText(QStringLiteral("我发布的书籍")));
  EXPECT_TRUE(driver->findByText(QStringLiteral("我购买的书籍")));
  // The header and the three newest of the four stored listens.
  EXPECT_EQ(tab->contentTV()->numberOfRowsInSection(1), 4);
  // The newest listen is a marked book, which is enough to light the badge of the tab.
  EXPECT_TRUE(tab->vcModel()->needShowTabarBadge());
  auto* header = qobject_cast<ZQMoreHeaderCell*>(driver->cellAt(tab->contentTV(), ui::IndexPath(1, 0)));
  ASSERT_TRUE(header);
  EXPECT_FALSE(header->badgeImgV()->isHidden());
}

TEST_F(MineScreensPngTest, TheHeadViewCollapsedAndExpanded) {
  auto* root = new ZQBaseVC;
  showRoot(root);
  const double w = Device::profile().width;
  auto* head = new ZQMineHeadView(QRectF(0, 64, w, 252));
  root->view()->addSubview(head);
  auto a = std::make_shared<ZQAnnouncer>();
  a->aId = 3001;
  a->nickName = QStringLiteral("白露");
  a->flag = 0x4000 | 0x8000;
  a->desc = QStringLiteral("声音温柔的讲述者，爱读城市与海。每个夜晚读一段旧街的故事，也读海边小镇的潮汐与灯塔，"
                           "讲给晚归的人听。");
  head->setupShowContentWithUser(a, 2);
  EXPECT_FALSE(saveMine(QStringLiteral("head-view-collapsed.png")).isEmpty());
  // The button has to be in the view before it can be expanded; the long description is there to
  // bring it up.
  ASSERT_EQ(head->desBtn()->superview(), head);
  // The frame passed in lies 64 above the place this view has in the root, so it is moved down
  // before use. The frame is set first, then the view lays out its content for the new state.
  head->setRefreshHeadViewBlock([head](bool expanded, const QRectF& frame) {
    head->setFrame(frame.translated(0, 64));
    head->updateFrameWhenBtnExpanding(expanded);
  });
  head->showAllDes();
  // 252 is the collapsed height given above; expanding must make the view taller.
  EXPECT_GT(head->frame().height(), 252);
  EXPECT_FALSE(saveMine(QStringLiteral("head-view-expanded.png")).isEmpty());
}

}  // namespace
}  // namespace zq::test::mine_screens_png_test
