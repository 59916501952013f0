// The in-app purchase service end to end: the store stand-in, the local service, the HUD,
// the alerts and the failed-trade lists in the secure item store; then the recovery of
// failed trades through the store's observer callbacks and the refresh.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QUrl>

#include "PayTestSupport.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "app/ZQStrategyStore.h"
#include "models/ZQStrategy.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SecureStore.h"
#include "platform/ui/Label.h"
#include "widgets/ui/dialogs/ZQAlertView.h"

namespace zq::test::purchase_test {
namespace {

const QString kOrder = QStringLiteral("/zzharu/tradeclient/order.action");
const QString kConfirm = QStringLiteral("/zzharu/tradeclient/ClientNotifyAppstore.action");
const QString kPayState = QStringLiteral("/zzharu/tradeclient/payCallback.action");
const QString kRegister = QStringLiteral("/zzharu/usercenter/appstoreBuyRegister.action");

std::shared_ptr<ZQStrategy> package(qint64 days, const QString& price, qint64 type = 23) {
  auto s = std::make_shared<ZQStrategy>();
  s->quantity = days;
  s->incDecValue = price;
  s->type = type;
  s->productId = (type == 23 ? QStringLiteral("dunecast.vip.%1") : QStringLiteral("dunecast.coin.%1")).arg(days);
  s->money = double(price.toDouble() >= 0 ? qint64(price.toDouble()) : 0);
  return s;
}

ZQTradeOrderPtr trade(const QString& id, const QString& product, qint64 status, const QString& receipt = QString()) {
  auto t = std::make_shared<ZQTradeOrder>();
  t->tradeId = id;
  t->productId = product;
  t->tradeStatus = status;
  t->appStoreSignature = receipt;
  return t;
}

ZQPurchase& purchase() { return ZQPurchase::sharePurchase(); }

// A /_test/fail rule that answers with `json` as the reply.
QString content(const char* json) {
  return QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(json)));
}

class PurchaseTest : public PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    purchase().initializePurchase();
    driver->settle();
  }
  // The stored list of `user`: order number → status.
  static QMap<QString, qint64> stored(qint64 user) {
    QMap<QString, qint64> out;
    const auto item = SecureStore::shared().findOne(Bundle::info().identifier, QString::number(user));
    if (!item) return out;
    if (const auto list = ZQTradeOrder::traderOrdersWithData(item->value))
      for (const auto& t : *list) out.insert(t->tradeId, t->tradeStatus);
    return out;
  }
  static ZQTradeOrderPtr storedTrade(qint64 user, const QString& id) {
    const auto item = SecureStore::shared().findOne(Bundle::info().identifier, QString::number(user));
    if (!item) return nullptr;
    if (const auto list = ZQTradeOrder::traderOrdersWithData(item->value))
      for (const auto& t : *list)
        if (t->tradeId == id) return t;
    return nullptr;
  }
  static void storeList(qint64 user, const ZQTradeOrderList& list) {
    ASSERT_TRUE(SecureStore::shared().set({Bundle::info().identifier, QString::number(user),
                                           ZQTradeOrder::dataWithTradeOrders(list), {}, {}, {}, {}}));
  }
  // Messages of the result alerts on screen, in order.
  QStringList alertMessages() const {
    QStringList out;
    for (ZQAlertView* alert : driver->findAll<ZQAlertView>())
      if (alert->messageLabel()) out << alert->message();
    return out;
  }
  // Starts a purchase; the statuses its handler received land in `results`.
  void buy(const std::shared_ptr<ZQStrategy>& product, QList<qint64>* results) {
    purchase().purchaseWithStrategy(product, [results](qint64 status) { results->append(status); });
  }
  bool waitFor(const QList<qint64>& results, int count = 1) {
    return spinUntil([&] {
      driver->settle();
      return results.size() >= count;
    });
  }
};

TEST_F(PurchaseTest, MembershipPurchaseConfirmsTheReceiptInThePinnedOrder) {
  QStringList order;
  auto token = NotificationCenter::defaultCenter().addObserver(kZQPaySuccessNotification, nullptr, [&](const Notification&) {
    order << QStringLiteral("notice:alerts=%1").arg(alertMessages().size());
  });
  QList<qint64> results;
  purchase().purchaseWithStrategy(package(90, "30"), [&](qint64 status) {
    results << status;
    order << QStringLiteral("handler:alert=%1:event=%2:stored=%3")
                 .arg(alertMessages().join(","), eventNames().join(","))
                 .arg(stored(3001).size());
  });
  EXPECT_EQ(ui::ProgressHud::text(), "准备支付...");
  EXPECT_EQ(ui::ProgressHud::maskType(), ui::ProgressHud::MaskType::Clear);
  ASSERT_TRUE(waitFor(results));
  NotificationCenter::defaultCenter().removeObserver(token);

  EXPECT_EQ(results, QList<qint64>{0});
  // The notice before the alert; the alert and its event before the handler; the list
  // (which held the trade while paying) written after it.
  EXPECT_EQ(order, (QStringList{"notice:alerts=0", "handler:alert=支付成功！:event=sum_iapStates:stored=1"}));
  EXPECT_TRUE(stored(3001).isEmpty());
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  save("result-alert-success");
  ASSERT_EQ(analytics->events().size(), 1u);
  EXPECT_EQ(analytics->events()[0].attributes, (QVariantMap{{"sum_iapStates", "0"}}));

  EXPECT_TRUE(hasParams(lastParams(kOrder), {{"type", "23"}, {"num", "90"}, {"totalFee", "3000"}}));
  EXPECT_TRUE(lastParams(kOrder).value("outOrderNo").toString().startsWith("i:3001-"));
  // The receipt the service got is the store's, in Base64.
  ASSERT_EQ(store->calls().back().name, "addPayment");
  EXPECT_EQ(store->calls().back().arguments, (QVariantList{"dunecast.vip.90", "3001"}));
  const QVariantMap confirm = lastParams(kConfirm);
  EXPECT_TRUE(hasParams(confirm, {{"resultType", "0"}, {"orderNo", "S20261217000001"}}));
  const QJsonObject receipt =
      QJsonDocument::fromJson(QByteArray::fromBase64(confirm.value("appParams").toString().toLatin1())).object();
  EXPECT_EQ(receipt.value("product").toString(), "dunecast.vip.90");
  EXPECT_EQ(receipt.value("user").toString(), "3001");
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->feeType, 3);
  // Saved in the user's row too.
  ZQUserManager::shareUserManager().forgetInMemorySession();
  ZQUserManager::shareUserManager().initActiveUser();
  ASSERT_TRUE(ZQUserManager::shareUserManager().activeUser());
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->feeType, 3);
}

TEST_F(PurchaseTest, OrderTotalIsTheExactPriceAndOnlyMembershipMakesAMember) {
  struct Case {
    std::shared_ptr<ZQStrategy> product;
    QString totalFee;
    qint64 feeType;
  };
  auto noText = package(30, "", 23);
  noText->money = 12;
  const QList<Case> cases = {{package(30, "6.5"), "650", 3}, {package(60, "6.5", 5), "650", 0}, {noText, "1200", 3}};
  for (const Case& c : cases) {
    ZQUserManager::shareUserManager().activeUser()->feeType = 0;
    QList<qint64> results;
    buy(c.product, &results);
    ASSERT_TRUE(waitFor(results));
    EXPECT_EQ(results, QList<qint64>{0});
    EXPECT_EQ(lastParams(kOrder).value("totalFee").toString(), c.totalFee) << c.product->productId.toStdString();
    EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->feeType, c.feeType);
  }
}

// A payment the store failed or the user cancelled is reported at once (its order closed at
// the service) and leaves nothing stored; one that ends while offline stays stored with its
// status for the refresh to report.
TEST_F(PurchaseTest, FailuresEndWithTheirStatusTextAndStoredTrade) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::shared_ptr<ZQStrategy> product;
    qint64 status;
    QString text;
    bool ordered;     // the service's order was asked for
    bool keptStored;  // the trade stays in the stored list
    bool reported = false;  // reported to the service as failed as it ended
    bool offline = false;   // the network goes while the store pays
  };
  const QList<Case> cases = {
      {"invalid product", [this] { store->markInvalid("dunecast.vip.30"); }, package(30, "12"), 3005,
       "支付信息获取失败，请稍后再尝试！", false, false},
      {"product request error", [this] { store->failNextProductRequest("x"); }, package(365, "98"), 3005,
       "支付信息获取失败，请稍后再尝试！", false, false},
      {"order refused", [this] { failNext(kOrder, "code=5"); }, package(90, "30"), 3001,
       "创建支付订单失败，请稍后再尝试！", true, false},
      {"order without number", [this] { failNext(kOrder, content(R"({"status":0,"data":{}})")); },
       package(90, "30"), 3001, "创建支付订单失败，请稍后再尝试！", true, false},
      {"cancelled", [this] { store->queuePayment(FakeStore::Outcome::cancelled()); }, package(90, "30"),
       3002, "您已取消支付！", true, false, true},
      {"store failure", [this] { store->queuePayment(FakeStore::Outcome::failed(0)); },
       package(90, "30"), 3003, "支付请求失败，请稍后再尝试！", true, false, true},
      {"cancelled offline", [this] { store->queuePayment(FakeStore::Outcome::cancelled().after(1000)); },
       package(90, "30"), 3002, "您已取消支付！", true, true, false, true},
      {"store failure offline", [this] { store->queuePayment(FakeStore::Outcome::failed(0).after(1000)); },
       package(90, "30"), 3003, "支付请求失败，请稍后再尝试！", true, true, false, true},
      {"invalid receipt", [] {}, package(180, "58"), 3004, "支付验证失败，请稍后再尝试！", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control(*service, "/_test/reset");
    storeList(3001, {});
    purchase().resetForTesting();
    purchase().initializePurchase();
    for (ZQAlertView* alert : driver->findAll<ZQAlertView>()) alert->dismiss();
    driver->settle();
    c.arrange();
    QList<qint64> results;
    buy(c.product, &results);
    if (c.offline) {
      ASSERT_TRUE(spinUntil([&] { return ui::ProgressHud::text() == "支付中..."; }));
      network->setStatus(NetworkInfo::NotReachable);
      driver->advance(1000);
    }
    ASSERT_TRUE(waitFor(results));
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    EXPECT_EQ(results, QList<qint64>{c.status});
    EXPECT_EQ(alertMessages(), QStringList{c.text});
    ASSERT_TRUE(spinUntilQuiet());
    QList<QVariantMap> reports;
    for (const QJsonValue& request : received(kConfirm)) {
      QVariantMap params = request.toObject().value("query").toObject().toVariantMap();
      params.insert(request.toObject().value("form").toObject().toVariantMap());
      if (params.value("appParams") == "uploadError") reports << params;
    }
    if (c.reported) {
      ASSERT_EQ(reports.size(), 1);
      EXPECT_EQ(reports.first().value("resultType").toString(), QString::number(c.status));
    } else {
      EXPECT_TRUE(reports.isEmpty());
    }
    if (c.status == 3004) save("result-alert-3004");
    EXPECT_EQ(received(kOrder).size(), c.ordered ? 1 : 0);
    EXPECT_FALSE(ui::ProgressHud::isVisible());
    const QMap<QString, qint64> list = stored(3001);
    if (c.keptStored) {
      ASSERT_EQ(list.size(), 1);
      EXPECT_EQ(list.first(), c.status);
    } else {
      EXPECT_TRUE(list.isEmpty());
    }
    if (c.status == 3004) {
      const auto kept = storedTrade(3001, "S20261217000180");
      ASSERT_TRUE(kept);
      EXPECT_FALSE(kept->appStoreSignature.isEmpty());
    }
  }
}

TEST_F(PurchaseTest, NoNetworkOrNoProductStartsNothing) {
  network->setStatus(NetworkInfo::NotReachable);
  QList<qint64> results;
  buy(package(90, "30"), &results);
  driver->settle();
  EXPECT_TRUE(driver->findByText("无可用网络，请检查您的网络"));
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  purchase().purchaseWithStrategy(nullptr, [&](qint64 s) { results << s; });
  driver->settle();
  EXPECT_TRUE(results.isEmpty());
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  EXPECT_TRUE(alertMessages().isEmpty());
  for (const auto& call : store->calls()) EXPECT_NE(call.name, "requestProducts");
}

TEST_F(PurchaseTest, GuestAlertButtons) {
  ZQUserManager::shareUserManager().forgetInMemorySession();
  ZQUserManager::shareUserManager().setActiveUserId(kAnonymousUserId);
  ASSERT_EQ(ZQUserManager::shareUserManager().activeUserId(), kAnonymousUserId);
  purchase().resetForTesting();
  purchase().initializePurchase();
  EXPECT_FALSE(purchase().failureTradeArray());
  ZQStrategyList guest = ZQStrategyStore::shareStrategyStore().quaryStrategyLocalWithStrategyMark("appstoreBuyRegister");
  ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies(guest, 5));

  // "取消购买": nothing at all.
  QList<qint64> results;
  buy(package(90, "30"), &results);
  driver->settle();
  ASSERT_TRUE(driver->findByText("开通VIP"));
  EXPECT_TRUE(driver->findByText("登录后购买，可以在其他设备上享受会员权益。游客模式购买，只会为当前设备开通会员。"));
  save("guest-alert");
  ASSERT_TRUE(driver->tapText("取消购买")) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_FALSE(driver->findByText("开通VIP"));
  EXPECT_TRUE(results.isEmpty());
  EXPECT_TRUE(received(kRegister).isEmpty());

  // "登录购买": the login screen, presented by the tab bar controller.
  buy(package(90, "30"), &results);
  driver->settle();
  ASSERT_TRUE(driver->tapText("登录购买")) << driver->lastFailure().toStdString();
  driver->settle();
  auto* presented = qobject_cast<ui::NavigationController*>(mainVC->presentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_TRUE(qobject_cast<ZQLoginViewController*>(presented->topViewController()));
  presented->dismissViewController(false);
  driver->settle();

  // "游客模式购买" with a reply without a user: the change notice still comes and the
  // purchase goes on; the list of the anonymous user is never written.
  failNext(kRegister, content(R"({"status":0,"msg":"成功"})"));
  int changes = 0;
  auto token = NotificationCenter::defaultCenter().addObserver(kLoginUserChangeNotice, nullptr,
                                                               [&](const Notification&) { ++changes; });
  buy(package(90, "30"), &results);
  driver->settle();
  ASSERT_TRUE(driver->tapText("游客模式购买")) << driver->lastFailure().toStdString();
  ASSERT_TRUE(waitFor(results));
  NotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(results, QList<qint64>{0});
  EXPECT_FALSE(SecureStore::shared().findOne(Bundle::info().identifier, QString::number(kAnonymousUserId)));
  EXPECT_EQ(lastParams(kRegister).value("pwd").toString().size(), 32);

  // With a user in the reply: it becomes the active user and buys under its own id.
  results.clear();
  ZQUserManager::shareUserManager().forgetInMemorySession();
  ZQUserManager::shareUserManager().setActiveUserId(kAnonymousUserId);
  for (ZQAlertView* alert : driver->findAll<ZQAlertView>()) alert->dismiss();
  driver->settle();
  buy(package(90, "30"), &results);
  driver->settle();
  ASSERT_TRUE(driver->tapText("游客模式购买")) << driver->lastFailure().toStdString();
  ASSERT_TRUE(waitFor(results));
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUserId(), 2001);
  EXPECT_EQ(store->calls().back().arguments.value(1).toString(), "2001");

  // Registration failing: 3000.
  results.clear();
  ZQUserManager::shareUserManager().forgetInMemorySession();
  ZQUserManager::shareUserManager().setActiveUserId(kAnonymousUserId);
  failNext(kRegister, "code=2");
  for (ZQAlertView* alert : driver->findAll<ZQAlertView>()) alert->dismiss();
  driver->settle();
  buy(package(90, "30"), &results);
  driver->settle();
  ASSERT_TRUE(driver->tapText("游客模式购买")) << driver->lastFailure().toStdString();
  ASSERT_TRUE(waitFor(results));
  EXPECT_EQ(results, QList<qint64>{3000});
}

TEST_F(PurchaseTest, StillPayingAfterFourMinutesShowsTheTipThenTheResult) {
  store->queuePayment(FakeStore::Outcome::charged().after(300 * 1000));
  QList<qint64> results;
  buy(package(90, "30"), &results);
  ASSERT_TRUE(spinUntil([&] { return ui::ProgressHud::text() == "支付中..."; }));
  driver->advance(239 * 1000);
  EXPECT_TRUE(ui::ProgressHud::isVisible());
  driver->advance(1000);
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  EXPECT_TRUE(driver->findByText("后台继续支付中，请耐心等待！"));
  driver->advance(60 * 1000);
  ASSERT_TRUE(waitFor(results));
  EXPECT_EQ(results, QList<qint64>{0});
  EXPECT_TRUE(alertMessages().contains("支付成功！"));
}

TEST_F(PurchaseTest, OverlappingPurchasesEachReachTheirOwnHandler) {
  store->queuePayment(FakeStore::Outcome::charged().after(300 * 1000));
  QList<qint64> first, second;
  buy(package(90, "30"), &first);
  ASSERT_TRUE(spinUntil([&] { return ui::ProgressHud::text() == "支付中..."; }));
  driver->advance(240 * 1000);  // the tip: the screens are usable again
  buy(package(30, "12"), &second);
  ASSERT_TRUE(waitFor(second));
  EXPECT_EQ(second, QList<qint64>{0});
  EXPECT_TRUE(first.isEmpty());
  driver->advance(60 * 1000);
  ASSERT_TRUE(waitFor(first));
  EXPECT_EQ(first, QList<qint64>{0});
  EXPECT_EQ(second, QList<qint64>{0});
  EXPECT_EQ(received(kConfirm).size(), 2);
  EXPECT_TRUE(stored(3001).isEmpty());
}

// A payment after a failed one of the same product settles its own order only: the store
// tells its observers of the charge too, and the failed trade listed first must not take
// the new receipt (one payment credited twice). A 3004 trade keeps its receipt through a
// later failed payment of its product.
TEST_F(PurchaseTest, APaymentAnsweredToAPurchaseSettlesOnlyThatPurchase) {
  for (const qint64 type : {5, 23}) {
    SCOPED_TRACE(type);
    control(*service, "/_test/reset");
    storeList(3001, {});
    purchase().resetForTesting();
    purchase().initializePurchase();
    const auto product = type == 5 ? package(60, "6", type) : package(30, "12", type);
    purchase().failureTradeArray()->append(trade("S-HELD", "dunecast.other", 3004, "b2xk"));
    failNext(kOrder, content(R"({"status":0,"data":{"orderNo":"S-FAILED"}})"));
    // Offline as the store fails it, the failed trade stays listed, unreported.
    store->queuePayment(FakeStore::Outcome::failed(0).after(1000));
    QList<qint64> results;
    buy(product, &results);
    ASSERT_TRUE(spinUntil([&] { return ui::ProgressHud::text() == "支付中..."; }));
    network->setStatus(NetworkInfo::NotReachable);
    driver->advance(1000);
    ASSERT_TRUE(waitFor(results));
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    ASSERT_EQ(results, QList<qint64>{3003});

    buy(product, &results);
    ASSERT_TRUE(waitFor(results, 2));
    EXPECT_EQ(results.last(), 0);
    ASSERT_TRUE(spinUntilQuiet());
    ASSERT_EQ(received(kConfirm).size(), 1) << "one payment, one confirmation";
    EXPECT_NE(lastParams(kConfirm).value("orderNo").toString(), "S-FAILED") << "the paid order's, not the failed one's";
    EXPECT_EQ(stored(3001).value("S-FAILED"), 3003) << "the failed order stays failed";
  }
  // A failed payment leaves another trade's held receipt alone.
  auto held = trade("S-HELD", "dunecast.coin.60", 3004, "b2xk");
  purchase().failureTradeArray()->prepend(held);
  store->queuePayment(FakeStore::Outcome::failed(0));
  QList<qint64> results;
  buy(package(60, "6", 5), &results);
  ASSERT_TRUE(waitFor(results));
  EXPECT_EQ(held->tradeStatus, 3004);
  EXPECT_EQ(held->appStoreSignature, "b2xk");
}

TEST_F(PurchaseTest, ChargeCutOffByTheProcessEndIsConfirmedAtTheNextStart) {
  store->queuePayment(FakeStore::Outcome::chargedThenProcessDies());
  QList<qint64> results;
  buy(package(90, "30"), &results);
  ASSERT_TRUE(spinUntil([&] { return store->unfinishedTransactions().size() == 1; }));
  EXPECT_EQ(stored(3001), (QMap<QString, qint64>{{"S20261217000001", 5001}}));

  // The next start: a new store stand-in reads its journal; the list reads 3003.
  purchase().resetForTesting();
  installStore();
  ASSERT_EQ(store->unfinishedTransactions().size(), 1u);
  purchase().initializePurchase();
  ASSERT_TRUE(purchase().failureTradeArray());
  ASSERT_EQ(purchase().failureTradeArray()->size(), 1);
  EXPECT_EQ(purchase().failureTradeArray()->first()->tradeStatus, 3003);
  // The store delivers the charge again; it is confirmed and dropped.
  ASSERT_TRUE(spinUntil([&] { return stored(3001).isEmpty() && received(kConfirm).size() == 1; }));
  EXPECT_TRUE(hasParams(lastParams(kConfirm), {{"orderNo", "S20261217000001"}, {"resultType", "0"}}));
  EXPECT_TRUE(results.isEmpty());
  EXPECT_TRUE(alertMessages().isEmpty()) << "settling shows nothing";
}

TEST_F(PurchaseTest, LateMembershipChargeIsStillConfirmed) {
  // Charges no open trade waits for: one membership, one coin pack (the reader's).
  for (const char* product : {"dunecast.vip.30", "dunecast.coin.60"}) {
    bool answered = false;
    Store::shared().addPayment(product, "3001", [&](const StoreTransaction&, const std::optional<StoreError>&) {
      answered = true;
    });
    ASSERT_TRUE(spinUntil([&] { return answered; }));
  }
  ASSERT_TRUE(spinUntil([&] { return received(kConfirm).size() >= 1; }));
  drainMainQueue();
  ASSERT_EQ(received(kConfirm).size(), 1);
  const QVariantMap params = lastParams(kConfirm);
  EXPECT_TRUE(hasParams(params, {{"orderNo", ""}, {"resultType", "0"}}));
  EXPECT_TRUE(QString::fromLatin1(QByteArray::fromBase64(params.value("appParams").toString().toLatin1()))
                  .contains("dunecast.vip.30"));

  // A membership charge whose trade was already reported as failed: sent with its number.
  purchase().failureTradeArray()->append(trade("S1001", "dunecast.vip.90", 1001));
  bool answered = false;
  Store::shared().addPayment("dunecast.vip.90", "3001",
                             [&](const StoreTransaction&, const std::optional<StoreError>&) { answered = true; });
  ASSERT_TRUE(spinUntil([&] { return received(kConfirm).size() == 2; }));
  EXPECT_EQ(lastParams(kConfirm).value("orderNo").toString(), "S1001");
}

TEST_F(PurchaseTest, StoreCallbacksSettleTheFirstMatchingTradeOfTheOwner) {
  auto& memory = *purchase().failureTradeArray();
  memory = {trade("SA", "dunecast.vip.30", 3002), trade("SB", "dunecast.vip.90", 3003),
            trade("SC", "dunecast.vip.90", 3005), trade("SD", "dunecast.vip.180", 3004, "b2xk")};
  storeList(4002, {trade("SX", "dunecast.vip.90", 5002, "b2xk")});

  const auto finish = [&](const QString& product, const QString& user) {
    StoreTransaction t;
    t.transactionIdentifier = "T-" + product + user;
    t.productIdentifier = product;
    t.applicationUsername = user;
    t.transactionReceipt = "receipt-of-" + product.toUtf8();
    purchase().transactionFinished(t);
  };
  finish("dunecast.vip.30", "3001");  // 3002: left alone
  finish("dunecast.vip.90", "3001");  // only SB, the first of two
  EXPECT_EQ(memory.at(0)->tradeStatus, 3002);
  EXPECT_EQ(memory.at(1)->tradeStatus, 3004);
  EXPECT_EQ(memory.at(1)->appStoreSignature, QString::fromLatin1(QByteArray("receipt-of-dunecast.vip.90").toBase64()));
  EXPECT_EQ(memory.at(2)->tradeStatus, 3005);
  ASSERT_TRUE(spinUntil([&] { return !stored(3001).contains("SB"); }));
  EXPECT_EQ(stored(3001), (QMap<QString, qint64>{{"SA", 3002}, {"SC", 3005}, {"SD", 3004}}));

  // Another user's transaction settles that user's stored list (its interrupted trade read
  // as 3004), not the one in memory.
  finish("dunecast.vip.90", "4002");
  ASSERT_TRUE(spinUntil([&] { return stored(4002).isEmpty() && received(kConfirm).size() == 2; }));
  EXPECT_EQ(memory.size(), 3);
  // No user name: user 0, who has no list.
  finish("dunecast.vip.180", "");
  drainMainQueue();
  EXPECT_EQ(memory.at(2)->tradeStatus, 3004);

  // A failed transaction marks the trade a failed payment.
  StoreTransaction failed;
  failed.productIdentifier = "dunecast.vip.180";
  failed.applicationUsername = "3001";
  purchase().transactionFailed(failed, StoreError{0, "x"});
  EXPECT_EQ(memory.at(2)->tradeStatus, 3003);
  EXPECT_EQ(stored(3001).value("SD"), 3003);
}

TEST_F(PurchaseTest, RefreshConfirmsReceiptsAndReportsTheRest) {
  auto& memory = *purchase().failureTradeArray();
  memory = {trade("S3004SETTLED", "dunecast.vip.30", 3004, "cjE="), trade("S3004OPEN", "dunecast.vip.90", 3004, "cjI="),
            trade("S3003", "dunecast.vip.180", 3003), trade("S1001", "dunecast.vip.30", 1001),
            trade("S5001", "dunecast.vip.365", 5001)};
  storeList(3001, memory);

  // Without network: only the state requests of the trades holding a receipt.
  network->setStatus(NetworkInfo::NotReachable);
  purchase().refreshFailureTradeNoState();
  EXPECT_EQ(memory.at(2)->tradeStatus, 3003);
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  ASSERT_TRUE(spinUntil([&] { return memory.at(0)->tradeStatus == 0 && memory.at(1)->tradeStatus == 0; }));
  EXPECT_EQ(received(kPayState).size(), 2);
  // The open order was confirmed again; the settled one was not.
  ASSERT_EQ(received(kConfirm).size(), 1);
  EXPECT_EQ(lastParams(kConfirm).value("orderNo").toString(), "S3004OPEN");

  // With network: the failed payment is reported once, the running one left alone.
  purchase().refreshFailureTradeNoState();
  EXPECT_EQ(memory.at(2)->tradeStatus, 1001);
  EXPECT_EQ(memory.at(4)->tradeStatus, 5001);
  ASSERT_TRUE(spinUntil([&] { return received(kConfirm).size() == 2; }));
  EXPECT_TRUE(hasParams(lastParams(kConfirm), {{"resultType", "3003"}, {"orderNo", "S3003"}, {"appParams", "uploadError"}}));
  EXPECT_TRUE(purchase().recordTradeOrderChange());
  // Never written by the refresh itself; the background writes it, dropping 0 and 1001.
  EXPECT_EQ(stored(3001).size(), 5);
  driver->background();
  EXPECT_EQ(stored(3001), (QMap<QString, qint64>{{"S5001", 5001}}));
  EXPECT_FALSE(purchase().recordTradeOrderChange());
}

TEST_F(PurchaseTest, ListsFollowTheUserAndHostileStoredDataLosesNothingElse) {
  storeList(4002, {trade("S1", "dunecast.vip.30", 3002), trade("S2", "dunecast.vip.90", 5002, "cg=="),
                   trade("S3", "dunecast.vip.90", 5001)});
  becomeUser(4002);
  NotificationCenter::defaultCenter().post(kLoginUserChangeNotice);
  ASSERT_TRUE(purchase().failureTradeArray());
  QMap<QString, qint64> read;
  for (const auto& t : *purchase().failureTradeArray()) read.insert(t->tradeId, t->tradeStatus);
  EXPECT_EQ(read, (QMap<QString, qint64>{{"S1", 3002}, {"S2", 3004}, {"S3", 3003}}));

  // Unreadable or wrongly typed stored data reads as an empty list.
  for (const QByteArray& data : {QByteArray("not json"), QByteArray(R"({"S9": 12, "S8": "{\"tradeStatus\":\"x\"}"})")}) {
    ASSERT_TRUE(SecureStore::shared().set({Bundle::info().identifier, "5003", data, {}, {}, {}, {}}));
    const auto list = purchase().unArchiveFailureTradeWithUserkey(5003);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isEmpty());
  }
  // An owner name that is not a number reads as user 0, who has no list: nothing happens.
  StoreTransaction odd;
  odd.productIdentifier = "dunecast.vip.30";
  odd.applicationUsername = "abc";
  odd.transactionReceipt = "r";
  purchase().transactionFinished(odd);
  drainMainQueue();
  EXPECT_EQ(purchase().failureTradeArray()->first()->tradeStatus, 3002);
  EXPECT_FALSE(SecureStore::shared().findOne(Bundle::info().identifier, "0"));
}

TEST_F(PurchaseTest, FailedListWriteIsRetried) {
  const QString path = SecureStore::shared().filePath();
  ASSERT_FALSE(path.isEmpty());
  purchase().failureTradeArray()->append(trade("S1", "dunecast.vip.30", 3002));
  // The store's file replaced by a folder: its writes fail.
  QFile::remove(path);
  ASSERT_TRUE(QDir().mkpath(path));
  EXPECT_FALSE(purchase().archiveFailureTrade());
  EXPECT_TRUE(purchase().recordTradeOrderChange());
  purchase().failureTradeArray()->append(trade("S2", "dunecast.vip.90", 3003));
  driver->background();
  driver->foreground();
  ASSERT_TRUE(QDir().rmdir(path));
  // Still marked changed, so the next background writes it.
  driver->background();
  EXPECT_FALSE(purchase().recordTradeOrderChange());
  EXPECT_EQ(stored(3001), (QMap<QString, qint64>{{"S1", 3002}, {"S2", 3003}}));
}

}  // namespace
}  // namespace zq::test::purchase_test
