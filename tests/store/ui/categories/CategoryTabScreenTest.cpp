// The category tab screen in a navigation controller against the local service: group
// rows that open and close, the 50-button pool, the red marks of hot channels and their
// stored list, the grid of single categories, the taps by the group's class, the
// cache-cleaning reload and the states without network.
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "CategoryTestSupport.h"
#include "app/ui/ZQPushVCManager.h"
#include "data/ZQDataManager.h"
#include "models/ZQCategory.h"
#include "models/ZQEntity.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/NavigationController.h"
#include "social/ui/announcers/ZQAnnouncerRadioVC.h"
#include "store/ui/categories/ZQCategoryNotOpenCollectionView.h"
#include "store/ui/categories/ZQCategoryOpenItemsView.h"
#include "store/ui/categories/ZQLBSubCategoryVC.h"
#include "store/ui/categories/ZQListenBarCategoryVC.h"
#include "store/ui/categories/ZQListenBarCategoryVM.h"
#include "store/ui/categories/ZQSubCategoryVM.h"
#include "store/ui/categories/ZQSubRadioCategoryVC.h"

using namespace zq;
using namespace zq::test;

namespace {

// Both channels carry the same flag, so one call marks or clears the pair. The key stored for a
// seen channel is its url followed by its name, here "3121新书" and "30小说".
QString hotReply(int redPoint, const QString& extraName = QString()) {
  QJsonArray subs{QJsonObject{{"pt", 1}, {"url", "3121"}, {"name", "新书"}, {"redPoint", redPoint}},
                  QJsonObject{{"pt", 8}, {"url", "30"}, {"name", "小说"}, {"redPoint", redPoint}}};
  if (!extraName.isNull()) subs.append(QJsonObject{{"pt", 1}, {"url", "3122"}, {"name", extraName}, {"redPoint", 1}});
  const QJsonObject reply{{"status", 0},
                          {"list", QJsonArray{QJsonObject{{"pt", 0}, {"name", "热门频道"}, {"size", 2}, {"subList", subs}}}}};
  return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

class CategoryTabScreenTest : public CategoryTest {
 protected:
  // The recorder is static state shared with other tests, so it is emptied here and switched off
  // again in TearDown.
  void SetUp() override {
    CategoryTest::SetUp();
    ZQPushVCManager::setRecording(true);
    ZQPushVCManager::clearRecord();
  }
  void TearDown() override {
    ZQPushVCManager::setRecording(false);
    CategoryTest::TearDown();
  }
  // The tab as the store tab shows it: the child of a screen on a navigation stack.
  ZQListenBarCategoryVC* open() {
    // Kept in the fixture because tests pop back to this host after a tap has pushed a screen. A
    // second open() replaces both host and nav.
    host = new ZQBaseVC;
    nav = showPushed(host);
    auto* tab = new ZQListenBarCategoryVC;
    host->addChildViewController(tab);
    tab->view()->setFrame(host->view()->bounds());
    host->view()->addSubview(tab->view());
    tab->didMoveToParentViewController(host);
    // The appearance call is made by hand. Waiting for the replies before settling lets the table
    // lay out the groups they brought.
    tab->viewWillAppear(false);
    EXPECT_TRUE(idle());
    driver->settle();
    return tab;
  }
  // Gives null when the row is not a group row. Tests call it again after a toggle or reload
  // instead of keeping the old pointer, since the table may have bound another cell.
  ZQCategoryOpenCell* row(ZQListenBarCategoryVC* tab, int index) {
    return qobject_cast<ZQCategoryOpenCell*>(driver->cellAt(tab->tableView(), ui::IndexPath{0, index}));
  }
  // Lists the titles of the buttons not hidden, in pool order. A visible button without a title
  // appears as ".", which covers both blanks and the toggle.
  static QStringList visibleTitles(ZQCategoryOpenItemsView* grid) {
    QStringList titles;
    for (ZQFullLabelButton* b : grid->itemViews())
      if (!b->isHidden()) titles << (b->currentTitle().isEmpty() ? QStringLiteral(".") : b->currentTitle());
    return titles;
  }
  QStringList seen() { return UserDefaults::standard().stringArrayForKey(kHotChannelSeenKey); }
  ui::NavigationController* nav = nullptr;
  ui::ViewController* host = nullptr;
};

TEST_F(CategoryTabScreenTest, GroupsStartClosedAndToggleWithTheirRowHeight) {
  ZQListenBarCategoryVC* tab = open();
  EXPECT_EQ(received(kGatewayPath).size(), 1);
  ASSERT_EQ(tab->viewModel()->categoriesNeedOpen().size(), 4);  // 有声节目, 小说, 文学, 历史
  ZQCategoryOpenCell* novel = row(tab, 1);
  ASSERT_TRUE(novel);
  EXPECT_EQ(novel->frame().height(), 110);
  EXPECT_EQ(visibleTitles(novel->subCategoriesView()), QStringList({"都市言情", "玄幻奇幻", "."}));
  // A closed group shows its first names and then the toggle, so with two names the toggle is the
  // button at index 2.
  ZQFullLabelButton* toggle = novel->subCategoriesView()->itemViews().at(2);
  EXPECT_EQ(toggle->tag(), 10002);
  EXPECT_FALSE(toggle->isSelected());

  ASSERT_TRUE(driver->tap(toggle));
  driver->settle();
  novel = row(tab, 1);
  EXPECT_EQ(tab->viewModel()->categoriesNeedOpen().at(1)->openType(), ZQCategoryOpenCellVM::kOpen);
  // Buttons stand three in a row. The closed group's 3 buttons and the open group's 6 both give
  // 110; a third row adds 40, as 文学 shows below with 150.
  EXPECT_EQ(novel->frame().height(), 110);
  EXPECT_EQ(visibleTitles(novel->subCategoriesView()),
            QStringList({"都市言情", "玄幻奇幻", "武侠仙侠", "悬疑推理", "科幻未来", "."}));
  EXPECT_TRUE(novel->subCategoriesView()->itemViews().at(5)->isSelected());

  // 文学: 7 sub-categories open into three rows and shrink back when closed.
  ZQCategoryOpenCell* literature = row(tab, 2);
  ASSERT_TRUE(driver->tap(literature->subCategoriesView()->itemViews().at(5)));
  driver->settle();
  EXPECT_EQ(row(tab, 2)->frame().height(), 150);
  // The seven names take indexes 0 to 6. The toggle closes the third row at index 8, where it
  // stood at index 5 while the group was closed.
  ASSERT_TRUE(driver->tap(row(tab, 2)->subCategoriesView()->itemViews().at(8)));
  driver->settle();
  EXPECT_EQ(row(tab, 2)->frame().height(), 110);

  // 历史: its size 9 exceeds its 4 sub-categories: all shown, blanks and no toggle.
  EXPECT_EQ(visibleTitles(row(tab, 3)->subCategoriesView()), QStringList({"中国史", "世界史", "人物传记", "军事", ".", "."}));

  // A reload closes every group again.
  tab->requestDataWithCache(false);
  ASSERT_TRUE(idle());
  // 小说 was left open above, while 文学 was closed by a tap, so this group is the one that proves the
  // reset.
  EXPECT_EQ(tab->viewModel()->categoriesNeedOpen().at(1)->openType(), ZQCategoryOpenCellVM::kClosed);
}

TEST_F(CategoryTabScreenTest, APoolOfFiftyButtonsShowsTheFirstFiftyCells) {
  auto group = std::make_shared<ZQCategory>();
  // The size equals the number of sub-categories, so the group itself holds none of them back and
  // the pool is what limits the grid to 50.
  group->size = 60;
  ZQList<ZQBaseCategory> subs;
  for (int i = 0; i < 60; ++i) {
    auto s = std::make_shared<ZQCategory>();
    // The markup in the name shows that a title is taken as plain text: the tags must still be
    // there when it is read back.
    s->cName = QStringLiteral("<i>分类</i>%1").arg(i);
    subs.append(s);
  }
  group->subCategory = subs;
  ZQCategoryOpenItemsView grid;
  grid.setViewModel(std::make_shared<ZQCategoryOpenCellVM>(group));
  ASSERT_EQ(grid.itemViews().size(), 50);
  EXPECT_EQ(visibleTitles(&grid).size(), 50);
  EXPECT_EQ(grid.itemViews().last()->currentTitle(), "<i>分类</i>49");
  // Re-binding a smaller group reuses the same buttons.
  const auto pool = grid.itemViews();
  // Two unnamed sub-categories with size 1 leave something to open. The row therefore has three
  // visible buttons, the toggle being the last at index 2, and the other 47 are hidden.
  grid.setViewModel(std::make_shared<ZQCategoryOpenCellVM>([] {
    auto g = std::make_shared<ZQCategory>();
    g->size = 1;
    g->subCategory = ZQList<ZQBaseCategory>{std::make_shared<ZQCategory>(), std::make_shared<ZQCategory>()};
    return g;
  }()));
  // The lists hold pointers, so equality means the very same button objects and not merely equal
  // titles.
  EXPECT_EQ(grid.itemViews(), pool);
  EXPECT_EQ(visibleTitles(&grid).size(), 3);
  // Starts at -1 so that the 2 expected below can only have been written by the call.
  int index = -1;
  EXPECT_EQ(ZQCategoryOpenItemsView::getItemTypeWithButton(*pool.at(2), &index), 2u);
  EXPECT_EQ(index, 2);
}

TEST_F(CategoryTabScreenTest, HotMarksShowUntilOpenedSurviveARestartAndReturnWhenReflagged) {
  // Scripted before open(), because the tab loads its categories while opening and the category
  // reply is one line of that batch.
  answerNext(kCategoryPath, hotReply(1));
  ZQListenBarCategoryVC* tab = open();
  ZQCategoryOpenCell* hot = row(tab, 0);
  ASSERT_TRUE(hot);
  ZQFullLabelButton* channel = hot->subCategoriesView()->itemViews().at(0);
  EXPECT_FALSE(channel->hideBagde());
  EXPECT_TRUE(hot->subCategoriesView()->itemViews().at(1)->hideBagde() == false);
  // A book or programme sub-category never carries the mark, whatever its flag.
  tab->viewModel()->categoriesNeedOpen().at(2)->category()->subCategory->first()->redPoint = 1;
  // The flag was set on the model behind the view's back, so the rows have to be bound again
  // before the mark can be judged.
  tab->tableView()->reloadData();
  driver->settle();
  EXPECT_TRUE(row(tab, 2)->subCategoriesView()->itemViews().at(0)->hideBagde());
  // The reload may have bound other cells, so the row and its button are fetched again before the
  // tap.
  hot = row(tab, 0);
  channel = hot->subCategoriesView()->itemViews().at(0);
  ASSERT_FALSE(channel->hideBagde());

  // The first row lies under the navigation bar of this stand-in host: tapped directly.
  hot->subCategoriesView()->onCategoryButtonTap(channel);
  driver->settle();
  EXPECT_TRUE(channel->hideBagde());
  EXPECT_EQ(seen(), QStringList({"3121新书"}));
  ASSERT_TRUE(nav);
  // The tap may have put a screen on top. Going back to the host restores the state in which the
  // tab was opened.
  nav->popToViewController(host, false);
  driver->settle();
  // The tap went to the router with the channel's entity.
  ASSERT_FALSE(ZQPushVCManager::record().isEmpty());
  EXPECT_EQ(ZQPushVCManager::record().last().entity->et_id, "3121");

  // A restart: the stored list is read again and the mark stays away.
  UserDefaults::standard().synchronize();
  UserDefaults::standard().reload();
  tab = open();  // served by the stored batch
  // Still one batch, so the categories come from the cache with both flags at 1. The mark of the
  // first channel is therefore kept away by the stored list and not by a cleared flag; the second
  // channel, not yet opened, still has its mark.
  EXPECT_EQ(received(kGatewayPath).size(), 1);
  EXPECT_TRUE(row(tab, 0)->subCategoriesView()->itemViews().at(0)->hideBagde());
  EXPECT_FALSE(row(tab, 0)->subCategoriesView()->itemViews().at(1)->hideBagde());
  row(tab, 0)->subCategoriesView()->onCategoryButtonTap(row(tab, 0)->subCategoriesView()->itemViews().at(1));
  driver->settle();
  nav->popToViewController(host, false);
  // Keys are appended in the order of the taps.
  EXPECT_EQ(seen(), QStringList({"3121新书", "30小说"}));

  // The flag cleared by the service prunes the list; flagged again, the mark returns.
  answerNext(kCategoryPath, hotReply(0));
  // Passing false goes past the cached categories, so the scripted reply is really fetched.
  tab->requestDataWithCache(false);
  ASSERT_TRUE(idle());
  driver->settle();
  EXPECT_TRUE(seen().isEmpty());
  // The same channels return with the same keys. Had the reload in between left the old keys in
  // the list, the marks would stay hidden.
  answerNext(kCategoryPath, hotReply(1));
  tab->requestDataWithCache(false);
  ASSERT_TRUE(idle());
  driver->settle();
  EXPECT_FALSE(row(tab, 0)->subCategoriesView()->itemViews().at(0)->hideBagde());
}

// Works on a bare grid without the tab: the grid itself hides the mark and writes the stored list.
TEST_F(CategoryTabScreenTest, TwoTapsOnAFlaggedChannelStoreItsKeyOnce) {
  auto group = std::make_shared<ZQBaseCategory>();
  group->size = 1;
  // The plain base class makes this a hot channel. A book sub-category with the same flag would
  // show no mark.
  auto channel = std::make_shared<ZQBaseCategory>();
  channel->url = QStringLiteral("9");
  channel->cName = QStringLiteral("频道");
  channel->redPoint = 1;
  group->subCategory = ZQList<ZQBaseCategory>{channel};
  ZQCategoryOpenItemsView grid;
  grid.setViewModel(std::make_shared<ZQCategoryOpenCellVM>(group));
  ASSERT_FALSE(grid.itemViews().at(0)->hideBagde());
  grid.onCategoryButtonTap(grid.itemViews().at(0));
  // The first tap hid the mark. Showing it again by hand makes the second tap meet the same state
  // as the first, so a key added without looking for an existing one would appear twice.
  grid.itemViews().at(0)->setHideBagde(false);
  grid.onCategoryButtonTap(grid.itemViews().at(0));
  EXPECT_EQ(seen(), QStringList({"9频道"}));
}

// What a label draws in its frame: its lines and their texts as cut.
struct ShownText : ui::Label {
  using ui::Label::layoutFor;
};

TEST_F(CategoryTabScreenTest, AMarkStandsRightOfItsNameAndNeverOverIt) {
  // Names of 2, 4 and 8 characters: the first two fit at each width tried, the last is too long at
  // all three.
  const QStringList names = {QStringLiteral("新书"), QStringLiteral("新书速递"), QStringLiteral("玄幻奇幻精选合集")};
  for (double width : {320.0, 375.0, 414.0}) {
    setScreen(width, 667);
    auto group = std::make_shared<ZQBaseCategory>();
    group->size = int(names.size());
    ZQList<ZQBaseCategory> channels;
    for (int i = 0; i < names.size(); ++i) {
      auto channel = std::make_shared<ZQBaseCategory>();
      channel->url = QString::number(90 + i);
      channel->cName = names[i];
      channel->redPoint = 1;
      channels.append(channel);
    }
    group->subCategory = channels;
    ZQCategoryOpenItemsView grid;
    grid.setFrame(QRectF(0, 0, width - 80, 80));
    grid.setViewModel(std::make_shared<ZQCategoryOpenCellVM>(group));
    // Layout runs from the outside in: the grid places its buttons, then each button places its
    // title and badge. The frames read below mean nothing before both passes.
    grid.layoutIfNeeded();
    for (int i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(QStringLiteral("%1 at %2").arg(names[i]).arg(width).toStdString());
      ZQFullLabelButton* button = grid.itemViews().at(i);
      button->layoutIfNeeded();
      ASSERT_FALSE(button->hideBagde());
      ui::Label* title = button->titleLabel();
      // The using-declaration in ShownText makes layoutFor nameable here, while the member pointer
      // keeps the type of ui::Label. It can thus be called on the button's ordinary label without
      // a cast.
      const ui::TextLayout drawn = (title->*&ShownText::layoutFor)(title->bounds().width(), title->bounds().height(), 1);
      ASSERT_EQ(drawn.lines.size(), 1);
      const ui::TextLine& line = drawn.lines.first();
      EXPECT_DOUBLE_EQ(line.rect.x(), 0) << "the name starts at its title's left edge";
      // The right end of the text as drawn, not of the label: the label's left edge, plus the
      // line's offset, plus the width used. A label wider than its name would otherwise hide a
      // mark placed too far right or too near.
      const double textRight = title->frame().x() + line.rect.x() + line.usedWidth;
      const QRectF mark = button->badge()->frame();
      // The small tolerance absorbs rounding in the sum above, so a mark that touches the name
      // still passes.
      EXPECT_GE(mark.left(), textRight - 1e-9) << "mark " << mark.left() << ", name to " << textRight;
      EXPECT_EQ(line.truncated, i == 2) << "only the long name is cut";
    }
  }
}

TEST_F(CategoryTabScreenTest, TapsOpenTheScreenOfTheGroupsClass) {
  answerNext(kCategoryPath, hotReply(0));
  ZQListenBarCategoryVC* tab = open();
  // A button index taps that sub-category; a negative one stands for the group's tile, reported
  // through the delegate call. The result is whatever is on top of the stack afterwards, valid
  // until it is popped.
  const auto tapCell = [&](int rowIndex, int button) {
    ZQCategoryOpenCell* cell = row(tab, rowIndex);
    if (button < 0) tab->ZQCategoryOpenCellDidClickCategory(cell, nullptr);
    else cell->subCategoriesView()->onCategoryButtonTap(cell->subCategoriesView()->itemViews().at(button));
    driver->settle();
    ui::ViewController* top = nav->topViewController();
    return top;
  };
  // Book group (文学, row 3): its third sub-category → page 3; its tile → page 0.
  auto* books = qobject_cast<ZQLBSubCategoryVC*>(tapCell(3, 2));
  ASSERT_TRUE(books);
  // Page 0 is the one the tile opens, so button index 2 lands on page 2 + 1 = 3.
  EXPECT_EQ(books->viewModel()->selectIndex(), 3);
  // With the opened screen popped, a later tap that opened nothing would leave the host on top and
  // fail the cast.
  nav->popViewController(false);
  books = qobject_cast<ZQLBSubCategoryVC*>(tapCell(3, -1));
  ASSERT_TRUE(books);
  EXPECT_EQ(books->selectIndex(), 0);
  EXPECT_EQ(received(kBookTypePath).size(), 2);  // the pages came without a request
  nav->popViewController(false);

  // Programme group (row 1): a sub-category → the programme screen at its index; the tile
  // → the announcer radio page.
  auto* radio = qobject_cast<ZQSubRadioCategoryVC*>(tapCell(1, 1));
  ASSERT_TRUE(radio);
  // Unlike the book screen there is no leading page for the whole group, so button 1 gives index
  // 1.
  EXPECT_EQ(radio->viewModel()->selectIndex(), 1);
  EXPECT_EQ(radio->viewModel()->selectCategory()->cId, 1012);
  nav->popViewController(false);
  EXPECT_TRUE(qobject_cast<ZQAnnouncerRadioVC*>(tapCell(1, -1)));
  nav->popViewController(false);

  // Hot channels (row 0) go through the router; the tile opens the first channel.
  ZQPushVCManager::clearRecord();
  tapCell(0, 1);
  tapCell(0, -1);
  const auto routed = ZQPushVCManager::record();
  ASSERT_EQ(routed.size(), 2);
  // Button 1 is the channel with url "30" and pt 8, which arrive as et_id and et_type. The tile's
  // entry after it carries "3121", the first channel's url.
  EXPECT_EQ(routed.at(0).entity->et_id, "30");
  EXPECT_EQ(routed.at(0).entity->et_type, 8);
  EXPECT_EQ(routed.at(1).entity->et_id, "3121");
  EXPECT_EQ(routed.at(0).statisticsType, 0u);
}

TEST_F(CategoryTabScreenTest, SingleCategoriesFillAGridOfFourColumns) {
  for (int count : {0, 8, 9}) {
    // No tiles take no height. Eight fill two rows of four; the ninth starts a third row and adds
    // 86, from 171 to 257.
    EXPECT_EQ(ZQCategoryNotOpenCollectionView::heightForCount(count), count == 0 ? 0 : count == 8 ? 171 : 257);
  }
  ZQListenBarCategoryVC* tab = open();
  const int groups = int(tab->viewModel()->categoriesNeedOpen().size());
  // Three rows follow the groups, and the grid of single categories is the second of them, at
  // groups + 1.
  EXPECT_EQ(tab->numberOfRowsInSection(tab->tableView(), 0), groups + 3);
  EXPECT_EQ(tab->heightForRowAtIndexPath(tab->tableView(), ui::IndexPath{0, groups + 1}), 171);  // 5 tiles: 2 rows
  // Asking for the cell makes the table build it. The grid view belongs to that row, which may lie
  // below the screen and not exist yet.
  driver->cellAt(tab->tableView(), ui::IndexPath{0, groups + 1});
  ASSERT_TRUE(tab->groupView());
  {
    // The fifth tile, alone on its row, stands in the first column, not in the middle.
    ui::CollectionView* grid = tab->groupView();
    ASSERT_EQ(grid->numberOfItemsInSection(0), 5);
    // With four columns, item 4 is the first of the second row. It is compared with item 0, so the
    // check does not depend on margins or tile sizes.
    const QRectF first = grid->frameForItemAtIndexPath({0, 0}), lone = grid->frameForItemAtIndexPath({0, 4});
    EXPECT_DOUBLE_EQ(lone.x(), first.x());
    EXPECT_GT(lone.y(), first.bottom());
  }
  tab->didSelectItemAtIndexPath(tab->groupView(), ui::IndexPath{0, 2});
  driver->settle();
  auto* single = qobject_cast<ZQLBSubCategoryVC*>(nav->topViewController());
  ASSERT_TRUE(single);
  EXPECT_EQ(single->category()->cName, "商业财经");
}

TEST_F(CategoryTabScreenTest, CleanedCacheReloadsOnceAtTheNextAppearance) {
  ZQListenBarCategoryVC* tab = open();
  ASSERT_EQ(received(kGatewayPath).size(), 1);
  tab->viewWillAppear(false);
  ASSERT_TRUE(idle());
  // An appearance without the notification asks for nothing.
  EXPECT_EQ(received(kGatewayPath).size(), 1);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQDataManager::kCleanCachedDataNotification));
  // The notification leaves a flag; the reload is tied to the next appearance.
  EXPECT_TRUE(tab->refreshDataWhenViewWillAppear());
  tab->viewWillAppear(false);
  ASSERT_TRUE(idle());
  tab->viewWillAppear(false);
  ASSERT_TRUE(idle());
  // One batch from opening and one from the first appearance after the notification. The second
  // appearance adds none, so the flag has been used up.
  EXPECT_EQ(received(kGatewayPath).size(), 2);
}

TEST_F(CategoryTabScreenTest, WithoutNetworkTheErrorStateOrTheCachedCategoriesWithATip) {
  network->setDetail(0);
  // The network state tells the app it is off line, and the scripted failure makes the first batch
  // fail too, so there is nothing to show.
  failNext(kGatewayPath, "code=7");
  ZQListenBarCategoryVC* tab = open();
  EXPECT_FALSE(tab->errorView()->isHidden());
  EXPECT_TRUE(driver->findByText(QStringLiteral("无可用网络，请检查您的网络!")));
  // Ten virtual seconds let the first tip go away, so the tip found at the end must be a new one.
  clock->advance(10000);
  driver->settle();

  // Cached categories are shown off line, and the tip still comes.
  network->setDetail(2);
  // This load, made while the network is up, stores the categories that the second screen shows
  // off line.
  tab->requestDataWithCache(false);
  ASSERT_TRUE(idle());
  network->setDetail(0);
  clock->advance(10000);
  driver->settle();
  ZQListenBarCategoryVC* cached = open();
  EXPECT_TRUE(cached->errorView()->isHidden());
  EXPECT_FALSE(cached->tableView()->isHidden());
  EXPECT_TRUE(driver->findByText(QStringLiteral("无可用网络，请检查您的网络!")));
}

}  // namespace
