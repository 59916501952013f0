// The payment manager: order and pay request in one serial gateway call, the hand-over to
// WeChat and Alipay, their results coming back as URLs through the app delegate, and the
// watchdog on the process clock.
#include "API/ZQListenBookOrderApi.h"
#include "PayTestSupport.h"

namespace zq::test::pay_manager_test {
namespace {

const QString kOrder = QStringLiteral("/zzharu/tradeclient/order.action");
const QString kWx = QStringLiteral("/zzharu/tradeclient/wxpayAppOrder.action");
const QString kAli = QStringLiteral("/zzharu/tradeclient/alipayAppOrder.action");
const QString kCoin = QStringLiteral("/zzharu/tradeclient/coinPay.action");

// Counts both kinds of callback, so that a payment reported twice, or as success and failure at
// once, shows up in calls().
struct Outcome {
  int successes = 0;
  QList<std::pair<QString, qint64>> failures;
  int calls() const { return successes + int(failures.size()); }
};

class PayManagerTest : public PayTest {
 protected:
  ZQPayManager& manager() { return ZQPayManager::shareManager(); }
  std::shared_ptr<ZQListenBookOrderApi> orderApi() {
    auto api = std::make_shared<ZQListenBookOrderApi>();
    api->tradeType = 27;
    api->productId = 5900;  // a book of the fixtures, not of the demo catalogue
    api->totalPrice = 500;
    return api;
  }
  // The blocks write to the fixture's current outcome, so after a reset a late callback of an
  // earlier payment would be counted against the next one.
  void start(qint64 way) {
    manager().startPayWithOrderApi(
        orderApi(), way, [this] { ++outcome.successes; },
        [this](const ZQErrorPtr& e) { outcome.failures.append({e->errorMessage(), e->errorCode()}); });
  }
  // Returns once at least n callbacks came; it does not notice extra ones, so tests check the
  // exact counts afterwards. Settling inside the loop lets pending interface work run between
  // looks.
  bool waitForCalls(int n) {
    return spinUntil([&] {
      driver->settle();
      return outcome.calls() >= n;
    });
  }
  Outcome outcome;
};

TEST_F(PayManagerTest, CoinsPayInOneGatewayCall) {
  start(ZQPayWayCoin);
  ASSERT_TRUE(waitForCalls(1));
  EXPECT_EQ(outcome.successes, 1);
  const QJsonArray coin = received(kCoin);
  ASSERT_EQ(coin.size(), 1);
  EXPECT_EQ(coin[0].toObject().value("gateway").toString(), "/zzharu/gateway/serialOperation.action");
  const QVariantMap order = lastParams(kOrder);
  // Both lines travel in one call, before any reply, so the pay line points to the order by the
  // client's outOrderNo and leaves orderNo empty. The fee is the order's totalPrice, 500, sent as
  // text.
  EXPECT_TRUE(hasParams(lastParams(kCoin), {{"outOrderNo", order.value("outOrderNo")}, {"orderNo", ""}, {"totalFee", "500"}}));
  EXPECT_FALSE(manager().hasPendingBlocks());
}

// A refused order stops the serial call before its pay line, while a refused pay line has run and
// is logged. For example, code=3 on the order gives failure 3 and no coin request; code=5 on the
// coin line gives failure 5 and one request.
TEST_F(PayManagerTest, GatewayOrderAndPayFailuresUseTheirTables) {
  struct Case {
    const char* name;
    qint64 way;
    QString failPath, failQuery;
    QString message;
    qint64 code;
    bool payRequestRan;
  };
  const QList<Case> cases = {
      {"order refused", ZQPayWayCoin, kOrder, "code=3", "商品信息不匹配", 3, false},
      {"order refused (wechat)", ZQPayWayWXPay, kOrder, "code=6", "存在已购商品", 6, false},
      {"coin balance", ZQPayWayCoin, kCoin, "code=5", "墨鲸币余额不足", 5, true},
      {"alipay refused", ZQPayWayAliPay, kAli, "code=7", "订单不存在", 7, true},
      {"gateway down", ZQPayWayWXPay, "/zzharu/gateway/serialOperation.action", "status=500", QString(), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a reset service and an empty outcome, so the request and callback
    // counts below belong to it alone.
    control(*service, "/_test/reset");
    outcome = {};
    failNext(c.failPath, c.failQuery);
    start(c.way);
    ASSERT_TRUE(waitForCalls(1));
    // Runs whatever is still queued, so a second failure callback would be seen by the size check.
    drainMainQueue();
    ASSERT_EQ(outcome.failures.size(), 1);
    EXPECT_EQ(outcome.successes, 0);
    // A null message marks the case whose text and code are left open; only the single failure is
    // checked there.
    if (!c.message.isNull()) {
      EXPECT_EQ(outcome.failures[0].first, c.message);
      EXPECT_EQ(outcome.failures[0].second, c.code);
    }
    const QString payPath = c.way == ZQPayWayCoin ? kCoin : c.way == ZQPayWayAliPay ? kAli : kWx;
    EXPECT_EQ(received(payPath).size(), c.payRequestRan ? 1 : 0);
    EXPECT_TRUE(wechat->requests().empty());
    EXPECT_FALSE(manager().hasPendingBlocks());
  }
}

TEST_F(PayManagerTest, WeChatResultsComeBackThroughTheAppDelegate) {
  struct Case {
    int errCode;
    bool success;
    QString message;
  };
  const QList<Case> cases = {{0, true, QString()},
                             {-2, false, "ZQPayManager_PayResult_UserCancelPayMsg"},
                             {-1, false, "ZQPayManager_PayResult_ErrorMsg"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errCode);
    outcome = {};
    const size_t sent = wechat->requests().size();
    start(ZQPayWayWXPay);
    ASSERT_TRUE(spinUntil([&] { return wechat->requests().size() == sent + 1; }));
    EXPECT_TRUE(manager().isCallPayApp());
    const auto& request = std::get<WXPayRequest>(wechat->requests().back());
    EXPECT_EQ(request.prepayId, "wx201612171200000001");
    EXPECT_EQ(request.timeStamp, 1797508800u);
    wechat->respondPay(c.errCode);
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_EQ(outcome.successes, c.success ? 1 : 0);
    if (!c.success) {
      // The failure code is WeChat's own errCode, passed on unchanged. value(0) yields an empty
      // pair when no failure came, so the comparison fails instead of reading past the list.
      EXPECT_EQ(outcome.failures.value(0), (std::pair<QString, qint64>{c.message, c.errCode}));
    }
    EXPECT_FALSE(manager().isCallPayApp());
    // A second, late answer finds no blocks.
    wechat->respondPay(0);
    driver->settle();
    EXPECT_EQ(outcome.calls(), 1);
  }
}

// The installed check comes after the network: the order and pay lines have already run when the
// failure is reported, but no request reaches WeChat.
TEST_F(PayManagerTest, WeChatMissingFailsAfterTheGatewayCall) {
  wechat->setInstalled(false);
  start(ZQPayWayWXPay);
  ASSERT_TRUE(waitForCalls(1));
  EXPECT_EQ(outcome.failures.value(0),
            (std::pair<QString, qint64>{"ZQPayManager_PayResult_UnInstallAppMsg", -444444}));
  EXPECT_EQ(received(kWx).size(), 1);
  EXPECT_TRUE(wechat->requests().empty());
}

TEST_F(PayManagerTest, AlipayStatusesAsTextOrNumber) {
  // With this scheme openable the manager counts as having called another app, hence
  // isCallPayApp() below; with no scheme the payment stays inside the SDK.
  UrlOpener::setOpenableSchemes({"alipay"});
  struct Case {
    int status;
    bool asText;
    QString message;  // null: success
  };
  const QList<Case> cases = {{9000, true, QString()},
                             {9000, false, QString()},
                             {8000, false, "ZQPayManager_PayResult_UnknownPayMsg"},
                             {6004, true, "ZQPayManager_PayResult_UnknownPayMsg"},
                             {6001, false, "ZQPayManager_PayResult_UserCancelPayMsg"},
                             {4000, true, "ZQPayManager_PayResult_ErrorMsg"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    outcome = {};
    start(ZQPayWayAliPay);
    ASSERT_TRUE(spinUntil([&] { return alipay->hasPendingPayment(); }));
    EXPECT_TRUE(manager().isCallPayApp());
    EXPECT_EQ(alipay->calls().back().arguments.value(1).toString(), Config::value("wechat.appId"));
    ASSERT_TRUE(alipay->respond(c.status, c.asText));
    ASSERT_TRUE(waitForCalls(1));
    if (c.message.isNull()) {
      EXPECT_EQ(outcome.successes, 1);
    } else {
      // The code is the numeric status even when it arrived as text: "6004" is reported as 6004.
      // It shares its message with 8000, so the code is what tells them apart.
      EXPECT_EQ(outcome.failures.value(0), (std::pair<QString, qint64>{c.message, qint64(c.status)}));
    }
  }
}

// The check is due 250 after the return to the app on the process clock: at 249 nothing has
// happened, one step more reports the failure. The clock is moved by hand, so the limit is tested
// exactly.
TEST_F(PayManagerTest, WatchdogFailsOnlyAnAppThatGaveNoResult) {
  // WeChat: back in the app without a result.
  start(ZQPayWayWXPay);
  ASSERT_TRUE(spinUntil([&] { return manager().isCallPayApp(); }));
  wechat->returnWithoutResult();
  driver->advance(249);
  EXPECT_EQ(outcome.calls(), 0);
  driver->advance(1);
  ASSERT_EQ(outcome.failures.size(), 1);
  EXPECT_EQ(outcome.failures[0], (std::pair<QString, qint64>{"ZQPayManagerPayResultNone", std::numeric_limits<qint64>::max()}));
  wechat->respondPay(0);  // too late: dropped
  driver->settle();
  EXPECT_EQ(outcome.calls(), 1);

  // A result that came with the return: the check finds nothing to do.
  outcome = {};
  start(ZQPayWayWXPay);
  ASSERT_TRUE(spinUntil([&] { return manager().isCallPayApp(); }));
  wechat->respondPay(0);
  ASSERT_TRUE(waitForCalls(1));
  driver->foreground();
  // Goes well past the 250 of the check, so a watchdog still armed after the result would add a
  // failure here.
  driver->advance(1000);
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.calls(), 1);

  // Alipay without its app pays inside the SDK: the foreground notice triggers nothing.
  outcome = {};
  UrlOpener::setOpenableSchemes({});
  start(ZQPayWayAliPay);
  ASSERT_TRUE(spinUntil([&] { return alipay->hasPendingPayment(); }));
  EXPECT_FALSE(manager().isCallPayApp());
  driver->background();
  driver->foreground();
  driver->advance(1000);
  // The payment is still open inside the SDK, so a watchdog failure here would cut off the success
  // that follows.
  EXPECT_EQ(outcome.calls(), 0);
  ASSERT_TRUE(alipay->respond(9000));
  ASSERT_TRUE(waitForCalls(1));
  EXPECT_EQ(outcome.successes, 1);
}

// The blocks are stored before the way is looked at, so a way that matches no payment leaves them
// pending without sending an order.
TEST_F(PayManagerTest, UnknownWayStartsNothingAndKeepsTheBlocks) {
  start(3);
  driver->settle();
  EXPECT_TRUE(manager().hasPendingBlocks());
  EXPECT_EQ(outcome.calls(), 0);
  EXPECT_TRUE(received(kOrder).isEmpty());
  // A success with no success block: nothing called, idle afterwards.
  manager().setSucceedBlock(nullptr);
  manager().callSucceedBlock();
  EXPECT_EQ(outcome.calls(), 0);
  // The failure block is dropped too, although no success block was there to call.
  EXPECT_FALSE(manager().hasPendingBlocks());
}

}  // namespace
}  // namespace zq::test::pay_manager_test
