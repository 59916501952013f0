// The wallet: six packs, a purchase through the recharge model (order, store payment,
// receipt confirmation), the outcome alerts and the coins raised only on "知道了".
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "MoneyScreensSupport.h"
#include "models/ZQStrategy.h"
#include "pay/ui/ZQMyWalletVC.h"
#include "pay/ui/ZQPayRecordsVC.h"
#include "data/ZQDBManager.h"
#include "platform/foundation/SecureStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "reader/payment/ui/ZQRRechargeVM.h"
#include "widgets/ui/dialogs/ZQAlertView.h"

namespace zq::test {
namespace {

const QString kOrderPath = QStringLiteral("/zzharu/tradeclient/order.action");
const QString kConfirmPath = QStringLiteral("/zzharu/tradeclient/ClientNotifyAppstore.action");

class WalletScreenTest : public MoneyScreenTest {
 protected:
  ZQMyWalletVC* open() {
    auto* wallet = new ZQMyWalletVC;
    push(wallet);
    return wallet;
  }
  ui::Button* buyButton(ZQMyWalletVC* wallet, int r) {
    ui::TableViewCell* cell = driver->cellAt(wallet->contentTV(), {0, r});
    return cell ? qobject_cast<ui::Button*>(cell->accessoryView()) : nullptr;
  }
  QStringList alertMessages() const {
    QStringList out;
    for (ZQAlertView* alert : driver->findAll<ZQAlertView>()) out << alert->message();
    return out;
  }
  bool waitForAlert() {
    return spinUntil([&] {
      driver->settle();
      return !alertMessages().isEmpty();
    });
  }
  // The store's payments asked for, in order: product and user name of each.
  QList<QVariantList> payments() const {
    QList<QVariantList> out;
    for (const auto& call : store->calls())
      if (call.name == "addPayment") out << call.arguments;
    return out;
  }
  static double coins() { return ZQUserManager::shareUserManager().activeUser()->coin; }
  static QByteArray coinTrades() {
    const auto item = SecureStore::shared().findOne(Bundle::info().identifier, QStringLiteral("3001_coin"));
    return item ? item->value : QByteArray("absent");
  }
};

TEST_F(WalletScreenTest, SixPacksWithPricesAndTheRecordsButton) {
  ZQMyWalletVC* wallet = open();
  ui::TableView* table = wallet->contentTV();
  ASSERT_EQ(table->numberOfRowsInSection(0), 6);
  const QStringList titles{"60墨鲸币", "120墨鲸币", "180墨鲸币", "300墨鲸币", "500墨鲸币", "980墨鲸币"};
  const QStringList prices{"￥6.00", "￥12.00", "￥18.00", "￥30.00", "￥50.00", "￥98.00"};
  for (int r = 0; r < 6; ++r) {
    ui::TableViewCell* cell = driver->cellAt(table, {0, r});
    ASSERT_TRUE(cell) << r;
    EXPECT_EQ(cell->textLabel()->text(), titles[r]);
    ASSERT_TRUE(buyButton(wallet, r));
    EXPECT_EQ(buyButton(wallet, r)->currentTitle(), prices[r]);
  }
  // The pack as the recharge model's product.
  const auto product = wallet->productForRow(5);
  EXPECT_EQ(product->productId, "read.coin.980");
  EXPECT_EQ(product->quantity, 980);
  EXPECT_EQ(product->incDecValue, "98.00");
  EXPECT_FALSE(wallet->productForRow(6));
  EXPECT_TRUE(driver->findByText(QStringLiteral("1.兑换关系：人民币1元=10墨鲸币；\n2.苹果政策规定：iOS端充值的墨鲸币仅供iOS平台使用；\n"
                                                "3.支付成功后需要等待一会才到账，请耐心等待；\n4.一直未到账时，请联系我们。")));
  // The band between the bar and the list stays empty: the wallet shows no balance, also
  // for a signed-in user with coins (the recharge screen of the account tab shows it).
  ZQUserManager::shareUserManager().activeUser()->coin = 88;
  const QRectF band(0, 64, 375, table->frame().top() - 64);
  EXPECT_EQ(band.height(), 102);
  for (ui::View* v : driver->allViews(wallet->view())) {
    if (auto* label = qobject_cast<ui::Label*>(v); label && !label->text().isEmpty() && driver->isVisibleOnScreen(label)) {
      EXPECT_FALSE(label->convertRectTo(label->bounds(), wallet->view()).intersects(band)) << label->text().toStdString();
    }
  }
  EXPECT_FALSE(driver->findByText(QStringLiteral("88"))) << "no balance";
  save("wallet");

  ASSERT_TRUE(driver->tapText(QStringLiteral("消费记录")));
  settleRequests();
  EXPECT_TRUE(qobject_cast<ZQPayRecordsVC*>(top()));
}

TEST_F(WalletScreenTest, SuccessShowsTheAlertAndRaisesCoinsOnlyWhenAcknowledged) {
  ZQMyWalletVC* wallet = open();
  ZQUserManager::shareUserManager().activeUser()->coin = 20;
  // The order is held at the service, so the paying state is seen before the payment ends
  // (the whole payment can end inside the tap's own settling).
  holdNext(kOrderPath);
  ASSERT_TRUE(driver->tap(buyButton(wallet, 5)));
  EXPECT_EQ(ui::ProgressHud::text(), "正在支付...");
  EXPECT_EQ(ui::ProgressHud::maskType(), ui::ProgressHud::MaskType::Clear);
  release(kOrderPath);
  ASSERT_TRUE(waitForAlert());
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  EXPECT_EQ(alertMessages(), QStringList{"您购买的980墨鲸币交易成功！"});

  // A coin order of type 5 for 980 coins at 98 yuan, paid without a user name.
  EXPECT_TRUE(hasParams(lastParams(kOrderPath), {{"type", "5"}, {"num", "980"}, {"totalFee", "9800"}}));
  EXPECT_EQ(payments(), (QList<QVariantList>{{"read.coin.980", ""}}));
  // The service got the stand-in's receipt for that product, under the order's number.
  const QVariantMap confirm = lastParams(kConfirmPath);
  EXPECT_TRUE(hasParams(confirm, {{"resultType", "0"}, {"orderNo", "S20261217000001"}}));
  const QJsonObject receipt =
      QJsonDocument::fromJson(QByteArray::fromBase64(confirm.value("appParams").toString().toLatin1())).object();
  EXPECT_EQ(receipt.value("product").toString(), "read.coin.980");
  // Confirmed: nothing is left to settle.
  EXPECT_TRUE(coinTrades().isEmpty());
  EXPECT_EQ(ZQTradeOrder::tempOrderForKey(kAppleUnfinishTradeCoinKey), nullptr);

  EXPECT_DOUBLE_EQ(coins(), 20);
  save("wallet_success");
  int announced = 0;
  QObject listener;
  NotificationCenter::defaultCenter().addObserver(&listener, QString::fromLatin1(kUserBalanceChangeNotice), nullptr,
                                                  [&announced](const Notification&) { ++announced; });
  ASSERT_TRUE(driver->tapText(QStringLiteral("知道了")));
  driver->settle();
  EXPECT_DOUBLE_EQ(coins(), 1000);
  // Raised through the user manager: kept with the user's row and announced to the screens.
  const auto row = ZQDBManager::shareDBManager().queryUserWithUserId(3001);
  ASSERT_TRUE(row);
  EXPECT_DOUBLE_EQ(row->coin, 1000);
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(alertMessages().isEmpty());
  EXPECT_FALSE(driver->findByText(QStringLiteral("1000")));
}

TEST_F(WalletScreenTest, FailuresShowTheFailureAlertAndLeaveTheCoins) {
  ZQMyWalletVC* wallet = open();
  ZQUserManager::shareUserManager().activeUser()->coin = 20;
  store->queuePayment(FakeStore::Outcome::cancelled());
  ASSERT_TRUE(driver->tap(buyButton(wallet, 0)));
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessages(), QStringList{"您购买的60墨鲸币交易失败！"});
  EXPECT_TRUE(received(kConfirmPath).isEmpty());
  EXPECT_EQ(ZQTradeOrder::tempOrderForKey(kAppleUnfinishTradeCoinKey), nullptr);
  ASSERT_TRUE(driver->tapText(QStringLiteral("知道了")));
  driver->settle();
  EXPECT_DOUBLE_EQ(coins(), 20);

  // Charged, but the service refuses the receipt: a failure, and the trade stays listed.
  failNext(kConfirmPath, QStringLiteral("code=5"));
  ASSERT_TRUE(driver->tap(buyButton(wallet, 1)));
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessages(), QStringList{"您购买的120墨鲸币交易失败！"});
  const auto kept = ZQTradeOrder::traderOrdersWithData(coinTrades());
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->size(), 1);
  EXPECT_EQ(kept->at(0)->productId, "read.coin.120");
  EXPECT_FALSE(kept->at(0)->appStoreSignature.isEmpty());
  ASSERT_TRUE(driver->tapText(QStringLiteral("知道了")));
  driver->settle();
  EXPECT_DOUBLE_EQ(coins(), 20);

  // The order itself fails: nothing reaches the store.
  const qsizetype paid = payments().size();
  failNext(kOrderPath, QStringLiteral("status=500"));
  ASSERT_TRUE(driver->tap(buyButton(wallet, 2)));
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessages(), QStringList{"您购买的180墨鲸币交易失败！"});
  EXPECT_EQ(payments().size(), paid);
}

TEST_F(WalletScreenTest, ATapOnARowOutsideItsButtonStartsNothing) {
  ZQMyWalletVC* wallet = open();
  ui::TableViewCell* cell = driver->cellAt(wallet->contentTV(), {0, 3});
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver->tap(cell->textLabel()));
  settleRequests();
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  EXPECT_TRUE(received(kOrderPath).isEmpty());
  EXPECT_TRUE(payments().isEmpty());
  EXPECT_TRUE(alertMessages().isEmpty());
}

TEST_F(WalletScreenTest, RechargeModelIgnoresTransactionsOfOtherProducts) {
  const auto made = ZQRViewModel::create<ZQRRechargeVM>(nullptr);
  ZQRRechargeVM& model = *made;
  EXPECT_EQ(model.titleText(), "我的钱包");
  ZQTradeOrder::saveTempOrderWithOrderNo("S1", "read.coin.60", kAppleUnfinishTradeCoinKey);
  StoreTransaction other;
  other.productIdentifier = "dunecast.vip.30";
  other.transactionReceipt = "r";
  model.transactionFinished(other);
  model.transactionFailed(other, StoreError{});
  EXPECT_TRUE(received(kConfirmPath).isEmpty());
  ASSERT_TRUE(ZQTradeOrder::tempOrderForKey(kAppleUnfinishTradeCoinKey));
  // Its own product, delivered while no purchase waits: confirmed and cleared.
  StoreTransaction own = other;
  own.productIdentifier = "read.coin.60";
  model.transactionFinished(own);
  EXPECT_EQ(ui::ProgressHud::text(), "正在验证支付...");
  settleRequests();
  EXPECT_TRUE(hasParams(lastParams(kConfirmPath), {{"orderNo", "S1"}, {"appParams", QString("r").toLatin1().toBase64()}}));
  EXPECT_EQ(ZQTradeOrder::tempOrderForKey(kAppleUnfinishTradeCoinKey), nullptr);
  EXPECT_TRUE(model.failOrders().isEmpty());
  EXPECT_FALSE(ui::ProgressHud::isVisible());
}

}  // namespace
}  // namespace zq::test
