// The reader's coin recharge: the packs of the strategy, the model's own purchase (order,
// store payment, receipt confirmation) with the per-user trade lists in the secure store,
// their settling by a new model, and the recharge screen buying through the app's
// purchase flow.
#include <gtest/gtest.h>

#include "app/ZQStrategyStore.h"
#include "models/ZQStrategy.h"
#include "app/ui/ZQWebViewController.h"
#include "pay/ui/MoneyScreensSupport.h"
#include "pay/ui/ZQPayRecordsVC.h"
#include "platform/foundation/SecureStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "reader/payment/ui/ZQRRechargeVC.h"
#include "reader/payment/ui/ZQRRechargeVM.h"

namespace zq::test {
namespace recharge_test {

const QString kOrderPath = QStringLiteral("/zzharu/tradeclient/order.action");
const QString kConfirmPath = QStringLiteral("/zzharu/tradeclient/ClientNotifyAppstore.action");
const QString kStatePath = QStringLiteral("/zzharu/tradeclient/payCallback.action");
const QString kUserInfoPath = QStringLiteral("/zzharu/userclient/ClientGetUserInfo.action");

std::shared_ptr<ZQStrategy> pack(qint64 quantity, const QString& price) {
  auto s = std::make_shared<ZQStrategy>();
  s->strategyMark = QStringLiteral("IOS_RECHARGE_COIN");
  s->name = QStringLiteral("%1墨鲸币").arg(quantity);
  s->type = 5;
  s->quantity = quantity;
  s->incDecValue = price;
  s->productId = QStringLiteral("dunecast.coin.%1").arg(quantity);
  return s;
}

ZQTradeOrderPtr trade(const QString& orderNo, const QString& productId, const QString& receipt = "cmVjZWlwdA==") {
  auto t = std::make_shared<ZQTradeOrder>();
  t->tradeId = orderNo;
  t->productId = productId;
  t->tradeStatus = ZQTradeOrder::kNew;
  t->appStoreSignature = receipt;
  return t;
}

class RechargeTest : public MoneyScreenTest {
 protected:
  static void setPacks(const ZQStrategyList& packs) {
    ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies(packs, 5));
  }
  // The stored coin-trade list of `user`: order number → status; "absent" items give none.
  static QMap<QString, qint64> stored(qint64 user) {
    QMap<QString, qint64> out;
    const auto item = SecureStore::shared().findOne(Bundle::info().identifier, QStringLiteral("%1_coin").arg(user));
    if (!item) return out;
    if (const auto list = ZQTradeOrder::traderOrdersWithData(item->value))
      for (const auto& t : *list) out.insert(t->tradeId, t->tradeStatus);
    return out;
  }
  static bool hasItem(qint64 user) {
    return SecureStore::shared().findOne(Bundle::info().identifier, QStringLiteral("%1_coin").arg(user)).has_value();
  }
  static void storeList(qint64 user, const ZQTradeOrderList& list) {
    SecureItem item;
    item.service = Bundle::info().identifier;
    item.account = QStringLiteral("%1_coin").arg(user);
    item.value = ZQTradeOrder::dataWithTradeOrders(list);
    ASSERT_TRUE(SecureStore::shared().set(item));
  }
  static bool pendingPurchase() { return ZQTradeOrder::tempOrderForKey(kAppleUnfinishTradeCoinKey) != nullptr; }
  // Runs the model's purchase to its end: "ok", "failed" or "none" when nothing answered.
  QString buy(ZQRRechargeVM& model, const std::shared_ptr<ZQStrategy>& product) {
    QString outcome = QStringLiteral("none");
    model.purchaseWithProduct(
        product, [&] { outcome = QStringLiteral("ok"); }, [&] { outcome = QStringLiteral("failed"); });
    EXPECT_TRUE(spinUntil([&] {
      driver->settle();
      return outcome != QStringLiteral("none");
    }));
    settleRequests();
    return outcome;
  }
};

TEST_F(RechargeTest, PacksComeFromTheStrategyAndBadOnesAreLeftOut) {
  setPacks({pack(120, "12"), pack(60, "6"), pack(300, "30.5"), pack(0, "3"), pack(-5, "1"), pack(90, "abc"),
            pack(45, "0")});
  const auto model = ZQRViewModel::create<ZQRRechargeVM>(nullptr);
  EXPECT_EQ(model->titleText(), "我的钱包");
  const ZQStrategyList products = model->getPurchaseDisplayData();
  QStringList seen;
  for (const auto& p : products)
    seen << QStringLiteral("%1|%2|%3|%4").arg(p->productId, p->displayName).arg(p->money).arg(p->type);
  EXPECT_EQ(seen, (QStringList{"dunecast.coin.60|60墨鲸币|6|5", "dunecast.coin.120|120墨鲸币|12|5",
                               "dunecast.coin.300|300墨鲸币|30|5"}));
  model->getPurchaseDisplayData();
  EXPECT_EQ(model->productIds().size(), 6);
}

TEST_F(RechargeTest, PurchaseOutcomesAndTheStoredTrades) {
  const auto model = ZQRViewModel::create<ZQRRechargeVM>(nullptr);
  // Cancelled at the store: no trade, the slot emptied.
  store->queuePayment(FakeStore::Outcome::cancelled());
  EXPECT_EQ(buy(*model, pack(60, "6")), "failed");
  EXPECT_TRUE(hasParams(lastParams(kOrderPath), {{"type", "5"}, {"num", "60"}, {"totalFee", "600"}}));
  EXPECT_FALSE(pendingPurchase());
  EXPECT_TRUE(stored(3001).isEmpty());
  EXPECT_TRUE(received(kConfirmPath).isEmpty());

  // Paid, and the service refuses the receipt (order S20261217000180): the trade stays.
  store->queuePayment(FakeStore::Outcome::charged());
  EXPECT_EQ(buy(*model, pack(180, "2.10")), "failed");
  EXPECT_TRUE(hasParams(lastParams(kOrderPath), {{"num", "180"}, {"totalFee", "210"}}));
  EXPECT_FALSE(pendingPurchase());
  EXPECT_EQ(stored(3001), (QMap<QString, qint64>{{"S20261217000180", ZQTradeOrder::kNew}}));

  // Paid and confirmed: only the refused trade is left.
  store->queuePayment(FakeStore::Outcome::charged());
  EXPECT_EQ(buy(*model, pack(60, "6")), "ok");
  EXPECT_TRUE(hasParams(lastParams(kConfirmPath), {{"orderNo", "S20261217000001"}}));
  EXPECT_EQ(stored(3001), (QMap<QString, qint64>{{"S20261217000180", ZQTradeOrder::kNew}}));

  // The store cannot say what the product is: reported as 3005, nothing stored.
  store->failNextProductRequest("offline");
  EXPECT_EQ(buy(*model, pack(500, "50")), "failed");
  settleRequests();
  EXPECT_TRUE(hasParams(lastParams(kConfirmPath), {{"resultType", "3005"}, {"appParams", "uploadError"}}));
  EXPECT_FALSE(pendingPurchase());
  EXPECT_EQ(stored(3001).size(), 1);

  // A price that is no number never reaches the service.
  const int orders = int(received(kOrderPath).size());
  EXPECT_EQ(buy(*model, pack(60, "abc")), "failed");
  EXPECT_EQ(received(kOrderPath).size(), orders);
}

TEST_F(RechargeTest, ListsBelongToTheUserOfTheModelAndKeepOtherModelsEntries) {
  storeList(3002, {trade("S-OTHER-USER", "dunecast.coin.60")});
  const auto mine = ZQRViewModel::create<ZQRRechargeVM>(nullptr);
  const auto wallet = ZQRViewModel::create<ZQRRechargeVM>(nullptr);
  settleRequests();
  // The wallet's model lists a refused trade; then the user changes before this model's
  // own refused trade is written.
  store->queuePayment(FakeStore::Outcome::charged());
  EXPECT_EQ(buy(*wallet, pack(180, "18")), "failed");
  becomeUser(3002);
  settleRequests();
  ZQTradeOrder::saveTempOrderWithOrderNo("S-REDELIVERED", "dunecast.coin.30", kAppleUnfinishTradeCoinKey);
  failNext(kConfirmPath);
  StoreTransaction late;
  late.productIdentifier = "dunecast.coin.30";
  late.transactionReceipt = "late";
  mine->transactionFinished(late);
  settleRequests();
  // Both trades sit in user 3001's list; user 3002's list is as it was.
  EXPECT_EQ(stored(3001), (QMap<QString, qint64>{{"S20261217000180", ZQTradeOrder::kNew},
                                                 {"S-REDELIVERED", ZQTradeOrder::kNew}}));
  EXPECT_EQ(stored(3002), (QMap<QString, qint64>{{"S-OTHER-USER", ZQTradeOrder::kNew}}));
  EXPECT_EQ(mine->userId(), 3001);
}

TEST_F(RechargeTest, ANewModelSettlesTheStoredTrades) {
  storeList(3001, {trade("S3004SETTLED", "dunecast.coin.60"), trade("S3004OPEN", "dunecast.coin.120", "b3Blbg=="),
                   trade("S20261217000180", "dunecast.coin.300")});
  const auto model = ZQRViewModel::create<ZQRRechargeVM>(nullptr);
  settleRequests();
  // One state query each; the settled one dropped, the open one's receipt sent again and
  // dropped on the confirmation; the refused confirmation keeps its trade.
  EXPECT_EQ(received(kStatePath).size(), 3);
  EXPECT_TRUE(lastParamsWith(kConfirmPath, "orderNo", "S3004SETTLED").isEmpty());
  EXPECT_FALSE(lastParamsWith(kConfirmPath, "orderNo", "S20261217000180").isEmpty());
  EXPECT_TRUE(hasParams(lastParamsWith(kConfirmPath, "orderNo", "S3004OPEN"), {{"resultType", "0"}, {"appParams", "b3Blbg=="}}));
  EXPECT_EQ(stored(3001), (QMap<QString, qint64>{{"S20261217000180", ZQTradeOrder::kNew}}));
  EXPECT_EQ(model->failOrders().size(), 1);
}

TEST_F(RechargeTest, UnreadableAndAnonymousLists) {
  SecureItem junk;
  junk.service = Bundle::info().identifier;
  junk.account = QStringLiteral("3001_coin");
  junk.value = QByteArray("not json {");
  ASSERT_TRUE(SecureStore::shared().set(junk));
  const auto model = ZQRViewModel::create<ZQRRechargeVM>(nullptr);
  settleRequests();
  EXPECT_TRUE(model->failOrders().isEmpty());
  EXPECT_TRUE(received(kStatePath).isEmpty());
  bool failed = false;
  qint64 code = 0;
  model->valideWithZQServerWithProduct(pack(60, "6"), [] {}, [&](qint64 c) {
    failed = true;
    code = c;
  });
  EXPECT_TRUE(failed);
  EXPECT_EQ(code, 3004);
  EXPECT_FALSE(model->checkUserNeedRePurchase("dunecast.coin.60"));

  // A trade paid by nobody logged in is kept under the anonymous id.
  auto anonymous = std::make_shared<ZQUser>();
  anonymous->userId = kAnonymousUserId;
  ZQUserManager::shareUserManager().setActiveUser(anonymous);
  const auto guest = ZQRViewModel::create<ZQRRechargeVM>(nullptr);
  store->queuePayment(FakeStore::Outcome::charged());
  EXPECT_EQ(buy(*guest, pack(180, "18")), "failed");
  EXPECT_EQ(stored(kAnonymousUserId), (QMap<QString, qint64>{{"S20261217000180", ZQTradeOrder::kNew}}));
}

TEST_F(RechargeTest, AChargeRedeliveredAtStartIsConfirmedUnderTheHud) {
  const auto first = ZQRViewModel::create<ZQRRechargeVM>(nullptr);
  store->queuePayment(FakeStore::Outcome::chargedThenProcessDies());
  first->purchaseWithProduct(pack(60, "6"), [] {}, [] {});
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return !store->unfinishedTransactions().empty();
  }));
  ASSERT_TRUE(pendingPurchase());
  // A new process: its store delivers the charge again to the model observing it. The
  // confirmation is held until the hud has been seen.
  holdNext(kConfirmPath);
  installStore();
  const auto next = ZQRViewModel::create<ZQRRechargeVM>(nullptr);
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return ui::ProgressHud::isVisible();
  }));
  EXPECT_EQ(ui::ProgressHud::text(), "正在验证支付...");
  release(kConfirmPath);
  settleRequests();
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  EXPECT_FALSE(pendingPurchase());
  EXPECT_TRUE(hasParams(lastParams(kConfirmPath), {{"orderNo", "S20261217000001"}, {"resultType", "0"}}));
  EXPECT_TRUE(stored(3001).isEmpty());
}

// ---- the screen ----

class RechargeScreenTest : public RechargeTest {
 protected:
  ZQRRechargeVC* open() {
    auto* screen = new ZQRRechargeVC(ZQRViewModel::create<ZQRRechargeVM>(nullptr));
    push(screen);
    return screen;
  }
  ui::Button* priceButton(ZQRRechargeVC* screen, int row) {
    ui::TableViewCell* cell = driver->cellAt(screen->contentTV(), {0, row});
    return cell ? qobject_cast<ui::Button*>(cell->accessoryView()) : nullptr;
  }
};

TEST_F(RechargeScreenTest, RowsBalanceAndNotes) {
  setPacks({pack(120, "12"), pack(60, "6")});
  ZQUserManager::shareUserManager().updateUserCoin(12.36);
  failNext(kUserInfoPath);
  ZQRRechargeVC* screen = open();
  EXPECT_EQ(screen->coinLabel()->text(), "12.3");
  ASSERT_EQ(screen->dataSource().size(), 2);
  QStringList rows;
  for (int r = 0; r < 2; ++r) {
    ui::TableViewCell* cell = driver->cellAt(screen->contentTV(), {0, r});
    ASSERT_TRUE(cell);
    rows << cell->textLabel()->text() + " " + priceButton(screen, r)->currentTitle();
  }
  EXPECT_EQ(rows, (QStringList{"60墨鲸币 ￥6.00", "120墨鲸币 ￥12.00"}));
  EXPECT_TRUE(ZQRRechargeVC::notesText().startsWith("1.兑换关系：人民币1元=10墨鲸币；"));
  EXPECT_EQ(ZQRRechargeVC::helpAddress(), Config::value("host.mobileWeb") + "/h5/help/71");
  EXPECT_TRUE(driver->findAllByText("我的余额（墨鲸币）").size() == 1);
  save("recharge-375");
}

TEST_F(RechargeScreenTest, TheServiceBalanceWithGrouping) {
  becomeUser(3141);
  ZQRRechargeVC* screen = open();
  EXPECT_EQ(screen->coinLabel()->text(), "1,234");
}

TEST_F(RechargeScreenTest, APurchaseAddsTheCoinsAtOnceThenTheServiceBalanceFollows) {
  setPacks({pack(60, "6")});
  becomeUser(3141);
  ZQRRechargeVC* screen = open();
  ASSERT_EQ(screen->coinLabel()->text(), "1,234");
  const int refreshes = arrived(kUserInfoPath);
  // Bought while the screen is open: the refresh brings the service's balance back.
  store->queuePayment(FakeStore::Outcome::charged());
  ASSERT_TRUE(driver->tap(priceButton(screen, 0)));
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return arrived(kUserInfoPath) > refreshes && HttpClient::shared().operationCount() == 0;
  }));
  settleRequests();
  EXPECT_EQ(screen->coinLabel()->text(), "1,234");
  QStringList paid;
  for (const auto& call : store->calls())
    if (call.name == "addPayment") paid << call.arguments.value(0).toString();
  EXPECT_EQ(paid, QStringList{"dunecast.coin.60"});

  // Bought, and the screen closed before the answer: the coins still count at once. The
  // confirmation is held until the screen has gone, else its answer could come while the tap
  // settles, and the screen's refresh would bring the service's balance back.
  ASSERT_TRUE(driver->tapText(QStringLiteral("知道了")));
  driver->settle();
  holdNext(kConfirmPath);
  store->queuePayment(FakeStore::Outcome::charged());
  ASSERT_TRUE(driver->tap(priceButton(screen, 0)));
  const QPointer<ZQRRechargeVC> closed(screen);
  nav()->popViewController(false);
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return closed.isNull();
  }));
  release(kConfirmPath);
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return ZQUserManager::shareUserManager().activeUser()->coin > 1234;
  }));
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->coin, 1294);

  // Cancelled: nothing changes.
  ASSERT_TRUE(driver->tapText(QStringLiteral("知道了")));
  ZQRRechargeVC* again = open();
  store->queuePayment(FakeStore::Outcome::cancelled());
  ASSERT_TRUE(driver->tap(priceButton(again, 0)));
  settleRequests();
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->coin, 1234);
  EXPECT_EQ(again->coinLabel()->text(), "1,234");
  useProfile(DeviceProfile::phone320x568());
  auto* small = new ZQRRechargeVC(ZQRViewModel::create<ZQRRechargeVM>(nullptr));
  push(small);
  save("recharge-320");
}

TEST_F(RechargeScreenTest, ALoginChangeClosesTheScreenAndTheRecordsAboveIt) {
  const int base = int(nav()->viewControllers().size());
  ASSERT_TRUE(open());
  ASSERT_TRUE(driver->tapText(QStringLiteral("消费记录")));
  driver->settle();
  ASSERT_TRUE(qobject_cast<ZQPayRecordsVC*>(top()));
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  settleRequests();
  EXPECT_EQ(nav()->viewControllers().size(), base);

  open();
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  settleRequests();
  EXPECT_EQ(nav()->viewControllers().size(), base);
}

TEST_F(RechargeScreenTest, TheHelpLinkOpensTheHelpPage) {
  ZQRRechargeVC* screen = open();
  ASSERT_TRUE(driver->tap(screen->helpLabel()));
  driver->settle();
  auto* web = qobject_cast<ZQWebViewController*>(top());
  ASSERT_TRUE(web);
  EXPECT_EQ(web->urlStr(), ZQRRechargeVC::helpAddress());
  EXPECT_FALSE(web->showShareItem());
}

}  // namespace recharge_test
}  // namespace zq::test
