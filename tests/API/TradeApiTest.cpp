// Trade endpoints against the local service: parameters, paths, replies and failures.
#include <gtest/gtest.h>

#include "API/ZQBuyBookListApi.h"
#include "API/ZQChargeBookListApi.h"
#include "API/ZQCheckPayStateApi.h"
#include "API/ZQCreatePayOrderApi.h"
#include "API/ZQGetConsumptionApi.h"
#include "API/ZQHTTPParam.h"
#include "API/ZQListenBookOrderApi.h"
#include "API/ZQListenBookPriceApi.h"
#include "API/ZQPayAuthenticationApi.h"
#include "API/ZQPaymentAliPayApi.h"
#include "API/ZQPaymentCoinPayApi.h"
#include "API/ZQPaymentWXPayApi.h"
#include "API/ZQTicketListApi.h"
#include "API/ZQTicketReceiveApi.h"
#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "models/ZQConsumption.h"
#include "platform/foundation/Clock.h"

namespace zq::test {
namespace {

// A book the demo catalogue does not hold: its price, orders and payments are the fixtures'
// (service/fixtures/tradeclient), whatever the catalogue's books cost.
constexpr qint64 kFixtureBook = 5900;

// Top-up orders and book orders both go to this one path, so parameters read back from it may
// belong to either kind.
const QString kOrder = QStringLiteral("/zzharu/tradeclient/order.action");

// Adds scripted replies to the shared action fixture. A test either takes the service's standing
// answer or queues its own for the next request to a path, then runs an API object and checks both
// what was sent and what the object kept.
class TradeApiTest : public ActionTest {
 protected:
  // The body travels as one value in a string of key=value pairs joined by &, so it is
  // percent-encoded first: {"status":0} becomes %7B%22status%22%3A0%7D. The encoded text is pure
  // ASCII, which is why fromLatin1 loses nothing even when the body holds Chinese text.
  void answerNext(const QString& path, const char* body) {
    failNext(path, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(body)));
  }
};

// Table-driven: each row builds a request, the loop runs it and then reads back what the service
// recorded under the row's path. A request that went to another path shows up as an empty record
// for the expected one.
TEST_F(TradeApiTest, EachEndpointSendsItsParametersToItsPath) {
  struct Case {
    const char* name;
    // A factory instead of a finished object, so each request is built only when its own row runs.
    std::function<std::shared_ptr<ZQRequest>()> make;
    QString path;
    const char* method;
    QVariantMap params;
  };
  // Amounts differ between rows: the top-up order takes yuan and sends 600 for 6, while coin pay
  // sends its 29 unchanged. A null order number, as in the alipay row, still goes out as an empty
  // string.
  const std::vector<Case> cases = {
      {"top-up order",
       [] { return ZQCreatePayOrderApi::initWithOutOrderNo("i:1-2.5", 1, 2, 6); },
       kOrder,
       "GET",
       {{"outOrderNo", "i:1-2.5"}, {"type", 1}, {"num", 2}, {"totalFee", 600}}},
      {"price",
       [] {
         // Only the id is set here; the entityType of 1 expected below is supplied by the request
         // itself.
         auto api = std::make_shared<ZQListenBookPriceApi>();
         api->entityId = 101;
         return api;
       },
       "/zzharu/tradeclient/entityPrice.action",
       "GET",
       {{"entityType", 1}, {"entityId", 101}}},
      {"alipay",
       [] { return ZQPaymentAliPayApi::initWithOrderNo(QString(), "i:1-2.5"); },
       "/zzharu/tradeclient/alipayAppOrder.action",
       "GET",
       {{"outOrderNo", "i:1-2.5"}, {"orderNo", ""}}},
      {"wxpay",
       [] { return ZQPaymentWXPayApi::initWithOrderNo("S1", "i:1-2.5"); },
       "/zzharu/tradeclient/wxpayAppOrder.action",
       "GET",
       {{"outOrderNo", "i:1-2.5"}, {"orderNo", "S1"}}},
      {"coin pay",
       [] {
         // orderNo is left unset on purpose: the parameter must still be present, with an empty
         // value.
         auto api = std::make_shared<ZQPaymentCoinPayApi>();
         api->outOrderNo = "o";
         api->totalFee = 29;
         return api;
       },
       "/zzharu/tradeclient/coinPay.action",
       "GET",
       {{"outOrderNo", "o"}, {"orderNo", ""}, {"totalFee", 29}}},
      {"receipt",
       [] { return ZQPayAuthenticationApi::initPayV3WithResultType(0, "S1", "cmVjZWlwdA=="); },
       "/zzharu/tradeclient/ClientNotifyAppstore.action",
       "POST",
       {{"resultType", 0}, {"orderNo", "S1"}, {"appParams", "cmVjZWlwdA=="}}},
      {"pay state",
       [] { return ZQCheckPayStateApi::initWithOrder("S1"); },
       "/zzharu/tradeclient/payCallback.action",
       "GET",
       {{"orderNo", "S1"}, {"payType", 4}}},
      {"bought books",
       [] { return ZQBuyBookListApi::initBuyBookArgumentWithPage(2, 20, 1); },
       "/zzharu/tradeclient/getBuyBookList.action",
       "GET",
       {{"p", 2}, {"s", 20}, {"t", 1}}},
      {"paid zone",
       [] { return ZQChargeBookListApi::initWithCategoryId(7, 1, 10, 2); },
       "/zzharu/tradeclient/chargeTypeBookList.action",
       "GET",
       {{"tId", 7}, {"p", 1}, {"s", 10}, {"sort", 2}}},
      {"paid zone ids",
       [] {
         // The ids travel as one parameter holding JSON text, with each number turned into a
         // string: 5 and 7 give ["5","7"]. The next row shows that an empty list gives an array
         // with one empty string, not an empty array.
         return ZQChargeBookListApi::initWithIds({5, 7});
       },
       "/zzharu/tradeclient/chargeTypeBookList.action",
       "GET",
       {{"ids", R"(["5","7"])"}}},
      {"paid zone no ids",
       [] { return ZQChargeBookListApi::initWithIds({}); },
       "/zzharu/tradeclient/chargeTypeBookList.action",
       "GET",
       {{"ids", R"([""])"}}},
      {"tickets",
       [] { return ZQTicketListApi::initWithRequestType(3, 1, 20); },
       "/zzharu/tradeclient/ticketList.action",
       "GET",
       {{"t", 3}, {"pageNum", 1}, {"pageSize", 20}}},
      {"take ticket",
       [] { return ZQTicketReceiveApi::initRequestWithTicket(5000000000LL); },
       "/zzharu/tradeclient/ticketReceive.action",
       "GET",
       {{"id", 5000000000LL}}},
      {"orders",
       [] { return std::make_shared<ZQGetConsumptionApi>(ZQHTTPParam::buildBalanceRecordParamDicWithType(0, 1, 20)); },
       "/zzharu/tradeclient/getOrderList.action",
       "POST",
       {{"type", 0}, {"pageNum", 1}, {"pageSize", 20}}},
  };
  for (const Case& c : cases) {
    const Outcome outcome = run(c.make());
    // A failed run only records the failure and its message, so the checks on what was sent still
    // follow.
    EXPECT_TRUE(outcome.succeeded) << c.name
                                   << (outcome.error ? " " + outcome.error->errorMessage().toStdString() : "");
    const QJsonArray got = received(c.path);
    // This one must stop the test, because taking the last element of an empty array is not
    // allowed.
    ASSERT_FALSE(got.isEmpty()) << c.name;
    const QJsonObject request = got.last().toObject();
    EXPECT_EQ(request["method"].toString(), c.method) << c.name;
    EXPECT_TRUE(hasParams(lastParams(c.path), c.params)) << c.name;
    // The two names are wrapped because comparing plain char pointers would compare addresses
    // instead of text. For POST requests the common parameters are split: token stays in the query
    // and sc goes into the form.
    if (QLatin1String(c.method) == QLatin1String("POST")) {
      EXPECT_TRUE(request["query"].toObject().contains("token")) << c.name;
      EXPECT_TRUE(request["form"].toObject().contains("sc")) << c.name;
    }
    // Several rows share a path, as the three paid zone rows do. Without a reset, a request
    // recorded for an earlier row could stand in for one that never arrived.
    control(*service, "/_test/reset");
  }
}

// Guards the conversion from yuan to whole fen against binary fractions. In doubles 0.29 * 100
// comes out just under 29, so cutting off the decimals would send 28; 1.1 * 100 comes out just
// over 110, so always rounding up would send 111.
TEST_F(TradeApiTest, TopUpPriceIsRoundedToTheNearestFen) {
  struct Case {
    double yuan;
    qint64 fen;
  };
  for (const Case c :
       {Case{0.29, 29}, Case{6, 600}, Case{0.57, 57}, Case{1.1, 110}, Case{19.99, 1999}, Case{4.35, 435}}) {
    // The parameters are read straight from the request object, so these cases need no call to the
    // service.
    const auto api = ZQCreatePayOrderApi::initWithOutOrderNo("o", 1, 1, c.yuan);
    EXPECT_EQ(api->requestParams().value("totalFee").toLongLong(), c.fen) << c.yuan;
  }
  auto order = ZQCreatePayOrderApi::initWithOutOrderNo("o", 1, 1, 6);
  ASSERT_TRUE(run(order).succeeded);
  // When there is no reply body, value_or hands the reader a JSON null, so it is given a value in
  // either case.
  EXPECT_EQ(ZQCreatePayOrderApi::getOrderNoFromResponseJSONObject(order->responseJSONObject().value_or(QJsonValue())),
            "S20261217000001");
  // A reply that is not an object gives a null string, which isNull tells apart from an order
  // number that is merely empty.
  EXPECT_TRUE(ZQCreatePayOrderApi::getOrderNoFromResponseJSONObject(QJsonValue("x")).isNull());
}

// Sends two orders to the same path and compares them: type 26 leaves items out although it has a
// value, and type 28 sends items although it is empty. The order type decides, not the content.
TEST_F(TradeApiTest, BookOrdersSendItemsOnlyForChapterAndTipOrders) {
  // The order number contains the current time, so the clock has to be fixed before the order
  // object is created.
  ScopedVirtualClock clock;
  clock->setNow(QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC));
  // An earlier test's session end may have left an active user in memory; its id would win.
  ZQUserManager::shareUserManager().forgetInMemorySession();
  // The user id is also part of the order number and must likewise be set before construction.
  ZQUserManager::shareUserManager().setActiveUserId(2001);
  auto book = std::make_shared<ZQListenBookOrderApi>();
  // The number already exists before the request runs. It joins i:, the user id and the time in
  // seconds with six decimals, so 1700000000123 ms reads 1700000000.123000.
  EXPECT_EQ(book->outOrderNo, "i:2001-1700000000.123000");
  book->tradeType = ZQListenBookOrderApi::kTradeTypeWholeBook;
  book->productId = kFixtureBook;
  book->totalPrice = 290;
  // Given a value so that its absence from the sent parameters can only come from the order type.
  book->productItems = "1-3";
  ASSERT_TRUE(run(book).succeeded);
  QVariantMap sent = lastParams(kOrder);
  // num, opType and attach were not set above; these are the values the request sends on its own.
  // totalPrice goes out as it is, without the yuan conversion of top-up orders.
  EXPECT_TRUE(hasParams(sent, {{"outOrderNo", "i:2001-1700000000.123000"},
                               {"type", 26},
                               {"id", kFixtureBook},
                               {"opType", 3},
                               {"num", 0},
                               {"totalFee", 290},
                               {"attach", ""}}));
  // Needs its own check, since the list above names only parameters that must be there.
  EXPECT_FALSE(sent.contains("items"));
  // Filled from the reply while the request ran.
  EXPECT_EQ(book->orderNo, "S20261217000001");

  auto tip = std::make_shared<ZQListenBookOrderApi>();
  tip->tradeType = 28;
  tip->productId = kFixtureBook;
  tip->totalPrice = 100;
  ASSERT_TRUE(run(tip).succeeded);
  sent = lastParams(kOrder);
  EXPECT_TRUE(hasParams(sent, {{"type", 28}, {"items", ""}, {"attach", ""}}));
  // The user manager is shared by the whole process, so the id is put back for the tests that
  // follow.
  ZQUserManager::shareUserManager().setActiveUserId(kAnonymousUserId);
}

TEST_F(TradeApiTest, PaymentRepliesFillTheirFields) {
  auto ali = ZQPaymentAliPayApi::initWithOrderNo("S1", "o");
  ASSERT_TRUE(run(ali).succeeded);
  EXPECT_TRUE(ali->aliPayUrl.startsWith("partner=\"demo\""));
  // The parser is called directly here: a status of 0 is not enough for Alipay, because a reply
  // without the payment string is refused.
  EXPECT_FALSE(ali->parseResponseWithJSONObject(QJsonObject{{"status", 0}, {"data", QJsonObject()}}));

  auto wx = ZQPaymentWXPayApi::initWithOrderNo("S1", "o");
  ASSERT_TRUE(run(wx).succeeded);
  EXPECT_EQ(wx->WXPayReqModel.openID, "wxdemo0000000001");
  EXPECT_EQ(wx->WXPayReqModel.partnerId, "1900000109");
  EXPECT_EQ(wx->WXPayReqModel.prepayId, "wx201612171200000001");
  EXPECT_EQ(wx->WXPayReqModel.nonceStr, "5K8264ILTKCH16CQ");
  EXPECT_EQ(wx->WXPayReqModel.timeStamp, 1797508800u);
  EXPECT_EQ(wx->WXPayReqModel.package, "Sign=WXPay");
  EXPECT_EQ(wx->WXPayReqModel.sign, "C380BEC2BFD727A4B6845133519F3AD6");
  // WeChat's parser behaves differently: it accepts a reply without data and clears the fields
  // left by the previous one, so old payment details cannot survive in the model.
  EXPECT_TRUE(wx->parseResponseWithJSONObject(QJsonObject{{"status", 0}}));
  EXPECT_TRUE(wx->WXPayReqModel.openID.isEmpty());

  auto coin = std::make_shared<ZQPaymentCoinPayApi>();
  ASSERT_TRUE(run(coin).succeeded);
  // Compared with a tolerance because 85.1 has no exact binary form.
  EXPECT_NEAR(coin->coin, 85.1, 1e-5);
  EXPECT_EQ(coin->ticketBalance, 480);
  auto empty = std::make_shared<ZQPaymentCoinPayApi>();
  // Must be queued before the run. With an empty data object both amounts read as 0 and the
  // request still succeeds.
  answerNext("/zzharu/tradeclient/coinPay.action", R"({"status":0,"data":{}})");
  ASSERT_TRUE(run(empty).succeeded);
  EXPECT_EQ(empty->coin, 0);
  EXPECT_EQ(empty->ticketBalance, 0);
}

TEST_F(TradeApiTest, PaidZoneAndOrderListsReadIntoRecords) {
  auto zone = ZQChargeBookListApi::initWithCategoryId(1, 1, 10, 0);
  ASSERT_TRUE(run(zone).succeeded);
  // The count keeps the JSON type it arrived with: a number here, the string "9" further down.
  // That is why the later check compares JSON values, as toInt on a string would give 0.
  EXPECT_EQ(zone->totalBooksCount.toInt(), 2);
  EXPECT_EQ(zone->ids, (QJsonArray{"101", "102"}));
  ASSERT_EQ(zone->bookList.size(), 2);
  EXPECT_EQ(zone->bookList[0]->bId, 101);
  EXPECT_EQ(zone->bookList[0]->name, "青石街旧事");

  // The same object is run again with null ids and no book list. Both lists must end up empty, so
  // results of the first run are replaced and not kept.
  answerNext("/zzharu/tradeclient/chargeTypeBookList.action", R"({"status":0,"count":"9","ids":null})");
  ASSERT_TRUE(run(zone).succeeded);
  EXPECT_EQ(zone->totalBooksCount, QJsonValue("9"));
  EXPECT_TRUE(zone->ids.isEmpty());
  EXPECT_TRUE(zone->bookList.isEmpty());

  auto orders = std::make_shared<ZQGetConsumptionApi>(ZQHTTPParam::buildBalanceRecordParamDicWithType(0, 1, 20));
  ASSERT_TRUE(run(orders).succeeded);
  // The request only holds the raw reply; turning it into records is a separate step, and its
  // optional result must be checked before it is used.
  const auto records =
      ZQConsumption::getConsumptionListWithDatasource(orders->responseJSONObject().value_or(QJsonValue()));
  ASSERT_TRUE(records.has_value());
  ASSERT_EQ(records->size(), 2);
  EXPECT_EQ(records->at(0)->orderNo, "S20261201000001");
  EXPECT_EQ(records->at(0)->totalFee, 290);
}

TEST_F(TradeApiTest, PriceAndTicketRepliesBecomeRecords) {
  auto price = std::make_shared<ZQListenBookPriceApi>();
  price->entityId = kFixtureBook;
  ASSERT_TRUE(run(price).succeeded);
  ASSERT_TRUE(price->bookPrice);
  EXPECT_EQ(price->bookPrice->entityId, kFixtureBook);
  EXPECT_EQ(price->bookPrice->sectionCount, 3);
  EXPECT_EQ(price->bookPrice->payType, 2);
  EXPECT_EQ(price->bookPrice->price, 29);
  // Free 1 and bought 3 leave 2 to buy.
  EXPECT_EQ(price->bookPrice->unbuySectionIndexs, (QList<qint64>{2}));
  ASSERT_TRUE(price->bookPrice->discounts);
  EXPECT_EQ(price->bookPrice->discounts->at(0)->discountName, "会员8折");
  // A reply that is not an object leaves the price as it was.
  const auto kept = price->bookPrice;
  // Passes a reply straight to the parser, without a request to the service.
  price->parseResponseWithJSONObject(QJsonArray{1});
  EXPECT_EQ(price->bookPrice, kept);

  auto tickets = ZQTicketListApi::initWithRequestType(1, 1, 100);
  ASSERT_TRUE(run(tickets).succeeded);
  // Checked with an assertion because the lines below index into the list.
  ASSERT_EQ(tickets->tickets.size(), 2);
  EXPECT_EQ(tickets->tickets[0]->Id, 31);
  EXPECT_EQ(tickets->tickets[0]->sourceName, "新用户礼包");
  EXPECT_EQ(tickets->tickets[1]->balance, 50);
  EXPECT_EQ(tickets->tickets[1]->faceValue, 200);
  EXPECT_EQ(tickets->tickets[1]->status, 2);
  // A refused list answers no and keeps the tickets it had.
  answerNext("/zzharu/tradeclient/ticketList.action", R"({"status":"4","msg":"请先登录","list":[]})");
  EXPECT_FALSE(run(tickets).succeeded);
  EXPECT_EQ(tickets->tickets.size(), 2);
  // The refusal above had its status as the string "4", this one has the number 1; either form
  // leaves the list alone.
  EXPECT_FALSE(tickets->parseResponseWithJSONObject(QJsonObject{{"status", 1}, {"list", QJsonArray{}}}));
  EXPECT_EQ(tickets->tickets.size(), 2);
  // An accepted reply without a list does replace the old tickets, with an empty list. Only a
  // refusal preserves them.
  EXPECT_TRUE(tickets->parseResponseWithJSONObject(QJsonObject{{"status", 0}}));
  EXPECT_TRUE(tickets->tickets.isEmpty());
}

// Fixes the order of work on a refused reply: the fields are parsed first, then the non-zero
// status turns the outcome into an error that carries the same number. Filled fields are therefore
// no proof that a payment went through.
TEST_F(TradeApiTest, ARefusedPaymentFailsWithTheServiceErrorAfterItsParse) {
  answerNext("/zzharu/tradeclient/coinPay.action",
             R"({"status":2,"msg":"金币不足","data":{"coin":1.5,"ticketBalance":3}})");
  auto coin = std::make_shared<ZQPaymentCoinPayApi>();
  const Outcome outcome = run(coin);
  ASSERT_TRUE(outcome.done);
  EXPECT_FALSE(outcome.succeeded);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->errorCode(), 2);
  // The parse ran on the failed reply.
  EXPECT_NEAR(coin->coin, 1.5, 1e-6);

  // A server error with an unreadable body must fail the order and leave no order number behind.
  failNext(kOrder, "status=500&body=malformed");
  auto order = std::make_shared<ZQListenBookOrderApi>();
  EXPECT_FALSE(run(order).succeeded);
  EXPECT_TRUE(order->orderNo.isEmpty());
}

}  // namespace
}  // namespace zq::test
