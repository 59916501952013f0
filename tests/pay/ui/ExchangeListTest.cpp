// The points exchange against the local service: its rows and spacers, the two pop-ups
// the balance chooses between, what closes them, the exchange sent for the item the
// pop-up was opened for, failures, and an exchange walked through to the redeem records.
#include <QRegularExpression>

#include "PointsTestSupport.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "app/ui/ZQWebViewController.h"
#include "pay/ui/ZQMissionSectionHeaderView.h"
#include "pay/ui/ZQPointsExchangeCell.h"
#include "pay/ui/ZQTaskHistoryCell.h"
#include "pay/ui/ZQTaskHistoryVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "reader/framework/ui/views/ZQPopDialogVC.h"
#include "reader/framework/ui/views/ZQRPopDialogItem.h"
#include "widgets/ui/dialogs/ZQDialogImageView.h"

namespace zq::test::exchange_list_test {
namespace {

class ExchangeListTest : public PointsTest {
 protected:
  void SetUp() override {
    PointsTest::SetUp();
    ZQUserManager::shareUserManager().setToken("tok-goods");
  }
  static ZQExchangeListVC* goods(ZQStandingListVC* page) { return page->exchangeListVC(); }
  // Taps the exchange button of an item row; the pop-up it opened.
  ZQExchangeTipHUD* exchange(ZQStandingListVC* page, const ui::IndexPath& path) {
    auto* c = cell<ZQPointsExchangeCell>(goods(page)->tableView(), path);
    EXPECT_TRUE(c) << path.section << "," << path.row;
    if (!c) return nullptr;
    EXPECT_TRUE(driver->tap(c->exchangeButton())) << driver->lastFailure().toStdString();
    driver->settle();
    return tipHUD();
  }
  void setBalance(ZQStandingListVC* page, qint64 points) {
    user()->newPoint = points;
    page->updateUI();
  }
};

TEST_F(ExchangeListTest, GroupsOfNoneOneAndThreeItems) {
  auto* page = openPage(1);
  ZQExchangeListVC* list = goods(page);
  ui::TableView* table = list->tableView();
  ASSERT_EQ(list->dataSource().size(), 3);
  EXPECT_EQ(table->numberOfRowsInSection(0), 0);
  EXPECT_EQ(table->numberOfRowsInSection(1), 1);
  EXPECT_EQ(table->numberOfRowsInSection(2), 5);
  EXPECT_EQ(list->heightForRowAtIndexPath(table, {2, 0}), 70);
  EXPECT_EQ(list->heightForRowAtIndexPath(table, {2, 1}), 10);
  EXPECT_FALSE(list->itemAtIndexPath({2, 1}));
  EXPECT_FALSE(list->itemAtIndexPath({2, 6}));
  ASSERT_TRUE(list->itemAtIndexPath({2, 4}));
  EXPECT_EQ(list->itemAtIndexPath({2, 4})->itemId, 503);
  auto* header = qobject_cast<ZQMissionSectionHeaderView*>(table->headerViewForSection(1));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->title()->text(), "VIP会员");
  auto* row = cell<ZQPointsExchangeCell>(table, {2, 2});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->title()->text(), "3元听读券");
  EXPECT_EQ(row->pointLabel()->text(), "280");
  // No cover: the placeholder ticket.
  EXPECT_EQ(row->ticketImageView()->image().name(), "icon_redeem_ticket");
  table->setContentOffset(QPointF(0, 0));
  save("points-exchange-groups-375");
  // A spacer does nothing; an item opens its help page without a share item.
  list->didSelectRowAtIndexPath(table, {2, 1});
  driver->settle();
  EXPECT_EQ(top(), page);
  list->didSelectRowAtIndexPath(table, {2, 2});
  driver->settle();
  auto* help = qobject_cast<ZQWebViewController*>(top());
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->urlStr().endsWith("/pages/outside.html?goods=502"));
  EXPECT_FALSE(help->showShareItem());
}

TEST_F(ExchangeListTest, TheBalanceChoosesThePopUpAndClosingSendsNothing) {
  auto* page = openPage(1);
  const int swaps = count(kSwap);
  // A balance equal to the price is enough.
  setBalance(page, 300);
  ZQExchangeTipHUD* hud = exchange(page, {1, 0});
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->titleLabel()->text(), "积分兑换");
  EXPECT_EQ(hud->message()->text(), "你即将消耗300积分兑换7天VIP");
  EXPECT_EQ(hud->subMessage()->text(), "积分兑换后不可取消和退回");
  EXPECT_EQ(hud->bottomButton()->titleForState(ui::StateNormal), "确认兑换");
  EXPECT_EQ(goods(page)->selectedItem()->itemId, 601);
  save("points-exchange-confirm-375");
  // A tap inside the dialog but off the button leaves it open; the close button closes it.
  ASSERT_TRUE(driver->tap(hud->message()));
  driver->settle();
  EXPECT_EQ(tipHUD(), hud);
  QPointer<ZQExchangeTipHUD> closed(hud);
  ASSERT_TRUE(driver->tap(hud->dialog()->closeButton())) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_FALSE(tipHUD());
  // Nobody kept it: once faded out it is gone.
  EXPECT_TRUE(spinUntil([&] { return closed.isNull(); }, 10000));

  // One point short: the other pop-up; a tap outside the dialog closes it.
  setBalance(page, 299);
  hud = exchange(page, {1, 0});
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->message()->text(), "你当前的积分余额不够，不能兑换");
  EXPECT_EQ(hud->subMessage()->text(), "");
  EXPECT_EQ(hud->bottomButton()->titleForState(ui::StateNormal), "去做任务赚积分");
  save("points-exchange-short-375");
  ASSERT_TRUE(driver->tapAt(QPointF(20, 120)));
  driver->settle();
  EXPECT_FALSE(tipHUD());
  // Its button switches to the tasks.
  hud = exchange(page, {1, 0});
  ASSERT_TRUE(hud);
  ASSERT_TRUE(driver->tap(hud->bottomButton()));
  driver->settle();
  EXPECT_FALSE(tipHUD());
  EXPECT_EQ(page->segement()->selectIndex(), 0);
  EXPECT_DOUBLE_EQ(page->scrollView()->contentOffset().x(), 0);
  settleRequests();
  EXPECT_EQ(count(kSwap), swaps) << "no pop-up closed without confirming sent anything";
}

TEST_F(ExchangeListTest, ConfirmingExchangesTheItemThePopUpWasOpenedFor) {
  auto* page = openPage(1);
  setBalance(page, 1000);
  ZQExchangeTipHUD* hud = exchange(page, {2, 4});
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->message()->text(), "你即将消耗450积分兑换5元听读券");
  // The list reloads while the pop-up shows (the sign-in pop-up closing does this) and no
  // longer holds the item.
  answerNext(kSwapList, R"({"status":0,"msg":"成功","list":[{"typeName":"听读券","subList":[{"id":501,"name":"1元听读券","point":100}]}]})");
  goods(page)->loadData();
  settleRequests();
  ASSERT_EQ(goods(page)->dataSource().size(), 1);
  EXPECT_EQ(goods(page)->dataSource()[0]->items.size(), 1);
  EXPECT_EQ(goods(page)->itemAtIndexPath({2, 4}), nullptr);
  ASSERT_TRUE(driver->tap(hud->bottomButton()));
  settleRequests();
  const QVariantMap sent = lastParams(kSwap);
  EXPECT_TRUE(hasParams(sent, {{"id", "503"}, {"point", "450"}}));
  EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d{6}$").match(sent.value("reqId").toString()).hasMatch())
      << sent.value("reqId").toString().toStdString();
  EXPECT_EQ(ui::ProgressHud::text(), "兑换成功");
  EXPECT_EQ(figure(page), "550") << "the header is lowered at once";
  EXPECT_FALSE(tipHUD());

  // A refused exchange: the error's message, the balance as it was.
  failNext(kSwap, "code=1");
  hud = exchange(page, {0, 0});
  ASSERT_TRUE(hud);
  ASSERT_TRUE(driver->tap(hud->bottomButton()));
  settleRequests();
  EXPECT_EQ(ui::ProgressHud::kind(), ui::ProgressHud::Kind::Info);
  EXPECT_EQ(ui::ProgressHud::text(), "操作失败");
  EXPECT_EQ(figure(page), "550");

  // Logged out: the login screen, no pop-up.
  becomeUser(kAnonymousUserId);
  EXPECT_FALSE(exchange(page, {0, 0}));
  auto* login = qobject_cast<ui::NavigationController*>(presented(page));
  ASSERT_TRUE(login);
  EXPECT_TRUE(qobject_cast<ZQLoginViewController*>(login->viewControllers().value(0)));
}

TEST_F(ExchangeListTest, AnExchangeChangesTheBalanceAndTheRedeemRecordsOfTheService) {
  ASSERT_TRUE(startTheSharedWorldAfresh());  // the demo account's points from the start
  becomeUser(2001);
  ZQUserManager::shareUserManager().setToken("demo-user-token-2001");
  auto* page = openPage(1);
  EXPECT_EQ(figure(page), "460");
  ZQExchangeTipHUD* hud = exchange(page, {0, 0});
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->message()->text(), "你即将消耗300积分兑换7天VIP");
  ASSERT_TRUE(driver->tap(hud->bottomButton()));
  settleRequests();
  EXPECT_EQ(ui::ProgressHud::text(), "兑换成功");
  EXPECT_EQ(figure(page), "160");
  // The service agrees when the page asks again.
  user()->newPoint = 0;
  page->loadUserExtralInfo();
  settleRequests();
  EXPECT_EQ(figure(page), "160");
  // The redeem records list it.
  ASSERT_TRUE(driver->tap(page->moreButton()));
  driver->settle();
  ASSERT_TRUE(page->dialogVC());
  const QList<ZQRPopDialogItem*> items = driver->findAll<ZQRPopDialogItem>(page->dialogVC()->view());
  ASSERT_EQ(items.size(), 3);
  ASSERT_TRUE(driver->tap(items[1]->button()));
  settleRequests();
  auto* records = qobject_cast<ZQTaskHistoryVC*>(top());
  ASSERT_TRUE(records);
  ASSERT_EQ(records->records().size(), 1);
  auto* row = qobject_cast<ZQTaskHistoryCell*>(driver->cellAt(records->contentTV(), {0, 0}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->title()->text(), "兑换:7天VIP");
  EXPECT_EQ(row->content()->text(), "消耗积分300");
  ui::ProgressHud::dismiss();
  save("points-redeem-after-exchange-375");
}

TEST_F(ExchangeListTest, AListWithoutAContainerLoadsWithoutReports) {
  auto* list = new ZQExchangeListVC;
  push(list);
  list->loadData();
  settleRequests();
  EXPECT_EQ(list->dataSource().size(), 3);
  EXPECT_EQ(list->tableView()->numberOfRowsInSection(2), 5);
}

}  // namespace
}  // namespace zq::test::exchange_list_test
