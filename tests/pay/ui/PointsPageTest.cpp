// The points page against the local service: loading then content, the header that
// collapses under the shown list while the other list follows, the pager and segment, the
// failure and empty cases, the balance refresh and the more menu.
#include "PointsTestSupport.h"
#include "app/ui/ZQWebViewController.h"
#include "pay/ui/ZQMissionRightAccessoryButtonCell.h"
#include "pay/ui/ZQMissionRightAccessoryDetailCell.h"
#include "pay/ui/ZQMissionSectionHeaderView.h"
#include "pay/ui/ZQTaskHistoryVC.h"
#include "platform/foundation/Config.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "reader/framework/ui/views/ZQPopDialogVC.h"
#include "reader/framework/ui/views/ZQRPopDialogItem.h"
#include "screen/ui/CustomNavigationBar.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq::test::points_page_test {
namespace {

class PointsPageTest : public PointsTest {
 protected:
  // Exactly one of loading, error and content shows; the header and segment go with the pager.
  static void expectState(ZQStandingListVC* page, qint64 state) {
    EXPECT_EQ(page->showSubviewTyp(), state);
    EXPECT_EQ(page->loadingView()->isHidden(), state != 0);
    EXPECT_EQ(page->errorView()->isHidden(), state != 2);
    EXPECT_EQ(page->scrollView()->isHidden(), state != 1);
    EXPECT_EQ(page->topView()->isHidden(), state != 1);
    EXPECT_EQ(page->segement()->isHidden(), state != 1);
  }
};

TEST_F(PointsPageTest, LoadingThenTheTaskListWithEachKindOfRow) {
  auto* page = new ZQStandingListVC;
  nav()->pushViewController(page, false);
  // The still empty exchange list covers the page with the loading state.
  expectState(page, 0);
  settleRequests();
  expectState(page, 1);
  EXPECT_EQ(page->topView()->titleLabel()->text(), "积分余额");
  EXPECT_EQ(figure(page), "125");
  EXPECT_EQ(user()->newPoint, 125);
  EXPECT_EQ(page->segement()->selectIndex(), 0);

  ui::TableView* table = page->missionListVC()->tableView();
  ASSERT_EQ(page->missionListVC()->dataSource().size(), 2);
  // The see-through head leaves the rows under the header and segment.
  EXPECT_EQ(table->tableHeaderView()->frame().height(), 154);
  auto* header = qobject_cast<ZQMissionSectionHeaderView*>(table->headerViewForSection(0));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->title()->text(), "每日任务");
  struct Row {
    ui::IndexPath path;
    bool button;
    QString title, reward, accessory;
    QColor stateColour;
  };
  const QColor orange(243, 156, 17), grey(171, 171, 171);
  const QList<Row> rows = {
      {{0, 0}, true, "每日签到", "积分+5", "签到", {}},            // publish type 47
      {{0, 1}, true, "点击广告", "积分+2", "领取", {}},            // state 1
      {{0, 4}, false, "发表评论", "积分+2", "已完成", grey},       // finished
      {{0, 5}, false, "推荐应用", "积分+2", "已完成", grey},       // finished, whatever its publish type
      {{1, 2}, true, "绑定社交帐号", "积分+10", "去绑定", {}},
      {{1, 3}, true, "首次充值", "积分+20", "去充值", {}},
      {{1, 4}, false, "分享书籍", "积分+3", "未完成", orange},     // nothing to do on the client
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.title.toStdString());
    if (r.button) {
      auto* c = cell<ZQMissionRightAccessoryButtonCell>(table, r.path);
      ASSERT_TRUE(c);
      EXPECT_EQ(c->doActionButton()->titleForState(ui::StateNormal), r.accessory);
      EXPECT_TRUE(c->doActionButton()->isEnabled());
      EXPECT_EQ(c->title()->text(), r.title);
      EXPECT_EQ(c->reward()->text(), r.reward);
    } else {
      auto* c = cell<ZQMissionRightAccessoryDetailCell>(table, r.path);
      ASSERT_TRUE(c);
      EXPECT_EQ(c->stateText()->text(), r.accessory);
      EXPECT_EQ(c->stateText()->textColor(), r.stateColour);
      EXPECT_EQ(c->title()->text(), r.title);
      EXPECT_EQ(c->reward()->text(), r.reward);
    }
  }
  // Both lists can always scroll the header away.
  for (ui::TableView* t : {table, page->exchangeListVC()->tableView()}) {
    EXPECT_GE(t->contentSize().height(), t->frame().height() + 109);
  }
  table->setContentOffset(QPointF(0, 0));
  save("points-tasks-375");
}

TEST_F(PointsPageTest, TheShownListDrivesTheHeaderAndTheOtherListFollows) {
  auto* page = openPage();
  ui::NavigationBar* bar = customNavigationBar(page);
  ASSERT_TRUE(bar);
  const double navH = bar->frame().height();
  ui::TableView* tasks = page->missionListVC()->tableView();
  ui::TableView* goods = page->exchangeListVC()->tableView();
  struct Case {
    double y, header, segmentY, other;
  };
  const QList<Case> cases = {{-50, 159, navH + 159, -50},
                             {0, 109, navH + 109, 0},
                             {54.5, 54.5, navH + 54.5, 54.5},
                             {109, 0, navH, 109},
                             {200, 0, navH, 109}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    tasks->setContentOffset(QPointF(0, c.y));
    EXPECT_DOUBLE_EQ(page->topView()->frame().height(), c.header);
    EXPECT_DOUBLE_EQ(page->segement()->frame().top(), std::max(c.segmentY, bar->frame().bottom()));
    EXPECT_DOUBLE_EQ(goods->contentOffset().y(), c.other);
  }
  save("points-collapsed-375");
  // The hidden list's own scrolling changes nothing.
  goods->setContentOffset(QPointF(0, 20));
  EXPECT_DOUBLE_EQ(page->topView()->frame().height(), 0);
  EXPECT_DOUBLE_EQ(tasks->contentOffset().y(), 200);
  tasks->setContentOffset(QPointF(0, 0));
  EXPECT_DOUBLE_EQ(page->topView()->frame().height(), 109);
}

TEST_F(PointsPageTest, PagerAndSegmentSelectEachOther) {
  auto* page = openPage();
  ZQScrollView* pager = page->scrollView();
  const double w = pager->frame().width();
  // A tap on the second item moves the pager there at once.
  ASSERT_TRUE(driver->tap(page->segement()->buttons().at(1)));
  driver->settle();
  EXPECT_DOUBLE_EQ(pager->contentOffset().x(), w);
  EXPECT_EQ(page->segement()->selectIndex(), 1);
  // Leaving the second page selects the first item as soon as the offset drops below a
  // page; reaching the second page needs the whole width.
  pager->setContentOffset(QPointF(w - 1, 0));
  EXPECT_EQ(page->segement()->selectIndex(), 0);
  pager->setContentOffset(QPointF(0, 0));
  pager->setContentOffset(QPointF(w - 0.5, 0));
  EXPECT_EQ(page->segement()->selectIndex(), 0);
  pager->setContentOffset(QPointF(w, 0));
  EXPECT_EQ(page->segement()->selectIndex(), 1);
  // A drag with the finger ends on a page and selects its item.
  driver->drag(pager, QPointF(w * 0.6, 0));
  driver->settle();
  EXPECT_DOUBLE_EQ(pager->contentOffset().x(), 0);
  EXPECT_EQ(page->segement()->selectIndex(), 0);
  nav()->popViewController(false);
  driver->settle();

  // Opened on the exchange: its list is shown and drives the header.
  page = openPage(1);
  EXPECT_EQ(page->segement()->selectIndex(), 1);
  EXPECT_DOUBLE_EQ(page->scrollView()->contentOffset().x(), page->scrollView()->frame().width());
  page->exchangeListVC()->tableView()->setContentOffset(QPointF(0, 60));
  EXPECT_DOUBLE_EQ(page->topView()->frame().height(), 49);
  EXPECT_DOUBLE_EQ(page->missionListVC()->tableView()->contentOffset().y(), 60);
  page->exchangeListVC()->tableView()->setContentOffset(QPointF(0, 0));
  save("points-exchange-375");
}

TEST_F(PointsPageTest, FailureEmptyListAndTheStoredBalance) {
  // The task list fails: the error view; its button repeats the appearance steps.
  failNext(kTaskList, "code=1");
  auto* page = openPage();
  expectState(page, 2);
  EXPECT_EQ(page->errorView()->errorMessageLabel()->text(), "网络连接失败");
  EXPECT_EQ(page->errorView()->errorDetailLabel()->text(), "无法连接到网络，请重新检查当前网络设置");
  save("points-error-375");
  const int balanceAsks = count(kExtInfo);
  ASSERT_TRUE(driver->tap(page->errorView()->reloadButton()));
  settleRequests();
  expectState(page, 1);
  EXPECT_GT(count(kExtInfo), balanceAsks);

  // The exchange list starting a covering load after the tasks finished: loading again
  // until the task list reports.
  failNext(kSwapList, "code=1");
  nav()->popViewController(false);
  page = openPage();
  ASSERT_TRUE(page->exchangeListVC()->dataSource().isEmpty());
  expectState(page, 1);
  failNext(kSwapList, "code=1");
  page->exchangeListVC()->loadData();
  expectState(page, 0);
  settleRequests();
  expectState(page, 0);
  page->missionListVC()->loadData();
  expectState(page, 0);  // a task list with entries covers the page too, until it finishes
  settleRequests();
  expectState(page, 1);

  // A failed balance request after the tasks loaded shows the stored balance.
  user()->newPoint = 77;
  failNext(kExtInfo, "code=1");
  page->loadUserExtralInfo();
  settleRequests();
  EXPECT_EQ(figure(page), "77");
  nav()->popViewController(false);

  // A task list that loads empty leaves the page loading.
  ZQUserManager::shareUserManager().setToken("tok-missions-empty");
  page = openPage();
  EXPECT_TRUE(page->missionListVC()->dataSource().isEmpty());
  expectState(page, 0);
}

TEST_F(PointsPageTest, ALoginChangeReloadsOnlyTheTasksAndShowsTheNewBalance) {
  auto* page = openPage();
  const int tasks = count(kTaskList), goods = count(kSwapList);
  becomeUser(3002);
  user()->newPoint = 9;
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  EXPECT_EQ(figure(page), "9");
  settleRequests();
  EXPECT_EQ(count(kTaskList), tasks + 1);
  EXPECT_EQ(count(kSwapList), goods);
}

TEST_F(PointsPageTest, TheMoreMenuOpensTheRecordsAndTheRules) {
  auto* page = openPage();
  struct Case {
    int entry;
    std::function<bool(ui::ViewController*)> opened;
  };
  const QList<Case> cases = {
      {0, [](ui::ViewController* v) { auto* h = qobject_cast<ZQTaskHistoryVC*>(v); return h && h->taskType() == 1; }},
      {1, [](ui::ViewController* v) { auto* h = qobject_cast<ZQTaskHistoryVC*>(v); return h && h->taskType() == 2; }},
      {2, [](ui::ViewController* v) {
         auto* web = qobject_cast<ZQWebViewController*>(v);
         return web && !web->showShareItem() &&
                web->urlStr() == Config::value("host.mobileWeb") + "/h5/help/integral_rule";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ASSERT_TRUE(driver->tap(page->moreButton())) << driver->lastFailure().toStdString();
    driver->settle();
    ZQPopDialogVC* dialog = page->dialogVC();
    ASSERT_TRUE(dialog);
    const QList<ZQRPopDialogItem*> items = driver->findAll<ZQRPopDialogItem>(dialog->view());
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->title()->text(), "积分记录");
    EXPECT_EQ(items[1]->title()->text(), "兑换记录");
    EXPECT_EQ(items[2]->title()->text(), "积分规则");
    if (c.entry == 0) save("points-more-menu-375");
    ASSERT_TRUE(driver->tap(items[c.entry]->button())) << driver->lastFailure().toStdString();
    settleRequests();
    EXPECT_TRUE(c.opened(top()));
    // The menu is closed after the push, and nothing of it is left on the window.
    EXPECT_FALSE(page->dialogVC());
    EXPECT_TRUE(driver->findAll<ZQRPopDialogItem>(ui::Window::keyWindow()).isEmpty());
    nav()->popViewController(false);
    driver->settle();
  }
  EXPECT_EQ(top(), page);
}

}  // namespace
}  // namespace zq::test::points_page_test
