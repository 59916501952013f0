// Orders and coin payments: the wire form of both requests, the item runs, the two
// refusal tables, and the serial result of a purchase.
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "reader/framework/network/ZQRApiError.h"
#include "reader/payment/ZQRPaymentCoinPayApi.h"
#include "reader/payment/ZQRPaymentOrderApi.h"
#include "reader/payment/ZQRPaymentSerialParser.h"
#include "PaymentTestSupport.h"

namespace zq::test::reader_orders {
namespace {

using payment::json;
// Tests orders and coin payments without sending a request. It first checks the text and argument
// maps the two request classes build, then the tables that turn a status into an error, then the
// parsers of single replies. The last test joins an order part and a payment part in one gateway
// reply and checks which of their outcomes the serial parser reports.
const auto gateway = payment::gatewayReply;

constexpr const char* kOrderName = "/zzharu/tradeclient/order.action?id=1&type=25";
constexpr const char* kPayName = "/zzharu/tradeclient/coinPay.action?outOrderNo=x&totalFee=0";

// Consecutive numbers fold into first-last runs: 1, 2, 3, 7, 9, 10 gives "1-3,7,9-10". opType 1
// and 2 put brackets around the text, 3 and 0 leave it bare, and an empty list gives "[]" under
// both 1 and 3.
TEST(ReaderOrders, ItemRunsByOpType) {
  struct Case {
    QList<qint64> numbers;
    qint64 opType;
    const char* text;
  };
  // The input is neither sorted nor cleared of duplicates: 4, 4 folds to "4", and a falling 5, 3
  // reads as the run "5-3", while 3, 5 stays apart. The last row guards the step between
  // neighbours: the difference of the two extremes does not fit in a qint64, so a plain
  // subtraction could take them for one run.
  const Case cases[] = {
      {{}, 3, "[]"},
      {{}, 1, "[]"},
      {{5}, 3, "5"},
      {{5}, 1, "[5]"},
      {{5}, 2, "[5]"},
      {{1, 2, 3, 7, 9, 10}, 3, "1-3,7,9-10"},
      {{1, 2, 3, 7, 9, 10}, 2, "[1-3,7,9-10]"},
      {{3, 5}, 3, "3,5"},
      {{4, 4}, 3, "4"},
      {{5, 3}, 3, "5-3"},
      {{1, 2, 3}, 0, "1-3"},
      {{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}, 3,
       "-9223372036854775808,9223372036854775807"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ZQRPaymentOrderApi::serialItems(c.numbers, c.opType), QString::fromLatin1(c.text));
  }
}

TEST(ReaderOrders, OrderArgumentsAndAttach) {
  ZQRPaymentOrderApi plain(QStringLiteral("i:7-1.5"), 1001, 25, 3, QStringLiteral("1-10"), 10, 127);
  EXPECT_EQ(plain.roughUrl(), "/zzharu/tradeclient/order.action");
  EXPECT_EQ(plain.attachArguStr(), "");
  const QVariantMap expected{{"outOrderNo", "i:7-1.5"}, {"type", 25}, {"id", 1001}, {"opType", 3},
                             {"items", "1-10"},         {"num", 10},  {"totalFee", 127}};
  // Comparing the full map also shows that no attach entry is sent when there are no discounts.
  EXPECT_EQ(*plain.roughArgument(), expected);

  ZQRPaymentOrderApi discounted(QStringLiteral("i:7-1.5"), 1001, 25, 3, std::nullopt, 10, 101);
  discounted.dicountsIds = {12};
  EXPECT_EQ(discounted.attachArguStr(), R"({"discountIds":[12]})");
  const QVariantMap args = *discounted.roughArgument();
  EXPECT_EQ(args.value("attach").toString(), R"({"discountIds":[12]})");
  EXPECT_EQ(args.value("items").toString(), "");
  // A missing key would read as "" too, so validity is what proves that absent items are sent as
  // an empty string.
  EXPECT_TRUE(args.value("items").isValid());
  // The seven ordinary arguments and attach.
  EXPECT_EQ(args.size(), 8);
}

TEST(ReaderOrders, CoinPaymentArguments) {
  ZQRPaymentCoinPayApi pay(std::nullopt, QStringLiteral("i:7-1.5"), 77);
  EXPECT_EQ(pay.roughUrl(), "/zzharu/tradeclient/coinPay.action");
  // A missing orderNo is sent as an empty string instead of being left out. The second request
  // checks the same for outOrderNo.
  const QVariantMap expected{{"outOrderNo", "i:7-1.5"}, {"orderNo", ""}, {"totalFee", 77}};
  EXPECT_EQ(*pay.roughArgument(), expected);
  ZQRPaymentCoinPayApi bare(QStringLiteral("S1"), std::nullopt, 0);
  EXPECT_EQ(bare.roughArgument()->value("outOrderNo").toString(), "");
  EXPECT_TRUE(bare.roughArgument()->value("outOrderNo").isValid());
}

TEST(ReaderOrders, RefusalTables) {
  struct Case {
    qint64 status;
    qint64 code;
    const char* description;
    const char* reason;
  };
  // Order statuses 1 to 6 map to 33 + status, so 6 gives 39. Status 7 breaks the row with -4, and
  // the values outside the table, one above and one below, share 40.
  const Case orders[] = {
      {1, 34, "购买失败，系统异常，请稍后重试", "系统异常"},
      {2, 35, "购买失败，参数错误，请联系客服", "参数错误"},
      {3, 36, "购买失败，商品信息不匹配，请稍后重试", "商品信息不匹配"},
      {4, 37, "购买失败，总价不匹配，请稍后重试", "总价不匹配"},
      {5, 38, "购买失败，请稍后重试", "下单失败"},
      {6, 39, "购买失败，存在已购商品，请稍后重试", "存在已购商品"},
      {7, -4, "书籍已经下线或者删除", "资源不存在"},
      {8, 40, "未知原因", "支付失败"},
      {-1, 40, "未知原因", "支付失败"},
  };
  // Zero is success and yields no error, so a caller can pass the status on without testing it
  // first.
  EXPECT_FALSE(ZQRPaymentOrderParser::orderErrorWithStatus(0));
  for (const auto& c : orders) {
    SCOPED_TRACE(c.status);
    const auto e = ZQRPaymentOrderParser::orderErrorWithStatus(c.status);
    ASSERT_TRUE(e);
    // Equality covers domain, code, description and reason together.
    EXPECT_EQ(*e, (ZQRError{"com.zzharu.read.request.error", c.code, QString::fromUtf8(c.description),
                            QString::fromUtf8(c.reason)}));
  }
  // A removed book is the request layer's book-unavailable code.
  EXPECT_EQ(ZQRPaymentOrderParser::orderErrorWithStatus(7)->code, ZQRApiError::errorBookUnavailable().code);

  // Payment statuses 1 to 8 map to 40 + status. For 9 the fallback code 49 happens to match that
  // sum, so it is -3 that shows the fallback is a fixed code.
  const Case payments[] = {
      {1, 41, "支付失败，系统异常，请稍后重试", "系统异常"},
      {2, 42, "支付失败，参数错误，请联系客服", "参数错误"},
      {3, 43, "支付失败，商品价格已变动，请稍后重试", "商品价格已变动"},
      {4, 44, "支付失败，商品已下线", "商品下线"},
      {5, 45, "支付失败，墨鲸币余额不足，请充值后重试", "墨鲸币余额不足"},
      {6, 46, "支付失败，订单已关闭，请稍后重试", "订单已关闭"},
      {7, 47, "支付失败，订单不存在", "订单不存在"},
      {8, 48, "支付失败，订单已支付", "已经购买过了"},
      {9, 49, "未知原因", "支付失败"},
      {-3, 49, "未知原因", "支付失败"},
  };
  EXPECT_FALSE(ZQRPaymentCoinPayParser::payErrorWithStatus(0));
  for (const auto& c : payments) {
    SCOPED_TRACE(c.status);
    const auto e = ZQRPaymentCoinPayParser::payErrorWithStatus(c.status);
    ASSERT_TRUE(e);
    EXPECT_EQ(*e, (ZQRError{"com.zzharu.read.request.coinpay", c.code, QString::fromUtf8(c.description),
                            QString::fromUtf8(c.reason)}));
  }
}

TEST(ReaderOrders, OrderAndPaymentReplies) {
  // The table's texts replace the service's message.
  ZQRPaymentOrderParser refused;
  EXPECT_FALSE(refused.parseWithJSONObject(json(R"({"status":6,"msg":"服务的话"})")));
  EXPECT_EQ(refused.error()->code, 39);
  EXPECT_EQ(refused.error()->description, "购买失败，存在已购商品，请稍后重试");

  ZQRPaymentOrderParser accepted;
  EXPECT_TRUE(accepted.parseWithJSONObject(json(R"({"status":0,"data":{"orderNo":"S1"}})")));
  // The order number from the reply is the one entry of datas.
  EXPECT_EQ(accepted.datas(), QVariantList{"S1"});
  for (const char* reply : {R"({"status":0})", R"({"status":0,"data":{}})", R"({"status":0,"data":{"orderNo":7}})",
                            R"({"status":0,"data":[]})", R"("text")", R"({"data":{"orderNo":"S1"}})"}) {
    SCOPED_TRACE(reply);
    ZQRPaymentOrderParser parser;
    // Each of these replies lacks a status, an object or an order number held as a string; the
    // number 7 is not converted. They are refused without an error, so a caller must look at the
    // return value and not at error() alone.
    EXPECT_FALSE(parser.parseWithJSONObject(json(reply)));
    EXPECT_FALSE(parser.error());
    EXPECT_TRUE(parser.datas().isEmpty());
  }

  // Balances come with a refusal too; a reply without "data" keeps them.
  ZQRPaymentCoinPayParser pay;
  // The ticket balance arrives as the string "7.5" and is still read as a number.
  EXPECT_FALSE(pay.parseWithJSONObject(json(R"({"status":5,"data":{"coin":3,"ticketBalance":"7.5"}})")));
  EXPECT_EQ(pay.error()->code, 45);
  EXPECT_EQ(pay.balance(), 3);
  EXPECT_EQ(pay.ticket(), 7.5);
  EXPECT_TRUE(pay.balances().hasBalance && pay.balances().hasTicket);
  // The same parser reads a second reply here, and the 3 coins of the first reply remain.
  EXPECT_TRUE(pay.parseWithJSONObject(json(R"({"status":0})")));
  EXPECT_EQ(pay.balance(), 3);
  // A key missing from "data", or holding no balance, is not reported.
  for (const char* reply : {R"({"status":0,"data":{}})", R"({"status":0,"data":{"coin":-1,"ticketBalance":"x"}})",
                            R"({"status":0,"data":{"coin":1e300,"ticketBalance":[1]}})"}) {
    SCOPED_TRACE(reply);
    // A new parser for each reply, because balances from an earlier one would be kept and hide the
    // result.
    ZQRPaymentCoinPayParser parser;
    EXPECT_TRUE(parser.parseWithJSONObject(json(reply)));
    // balance() returns 0 for an unknown balance as well, so hasBalance is what tells the two
    // apart. A balance that cannot be used does not turn an accepted payment into a refusal.
    EXPECT_FALSE(parser.balances().hasBalance);
    EXPECT_FALSE(parser.balances().hasTicket);
    EXPECT_EQ(parser.balance(), 0);
  }
}

TEST(ReaderOrders, SerialResultOfAPurchase) {
  struct Case {
    const char* label;
    QJsonValue reply;
    bool accepted;
    // Empty together with accepted == false means that the purchase is incomplete and no error
    // explains it.
    std::optional<qint64> code;
  };
  // Acceptance needs both parts to succeed. An order refusal is reported even when the payment
  // went through: status 6 gives 39. In the refused payment the order has no number, which raises
  // no error of its own, so the payment's 45 is the one reported.
  const Case cases[] = {
      {"both accepted",
       gateway({{kOrderName, R"({"status":0,"data":{"orderNo":"S1"}})"},
                {kPayName, R"({"status":0,"data":{"coin":12.5,"ticketBalance":3.7}})"}}),
       true, std::nullopt},
      {"order refused before an accepted payment",
       gateway({{kOrderName, R"({"status":6})"}, {kPayName, R"({"status":0,"data":{"coin":1}})"}}), false, 39},
      {"payment refused", gateway({{kOrderName, R"({"status":0})"}, {kPayName, R"({"status":5,"data":{"coin":12.5,"ticketBalance":3.7}})"}}),
       false, 45},
      {"order alone", gateway({{kOrderName, R"({"status":0,"data":{"orderNo":"S1"}})"}}), false, std::nullopt},
      {"payment left without a result", gateway({{kOrderName, R"({"status":0})"}, {kPayName, nullptr}}), false,
       std::nullopt},
      {"payment not JSON", gateway({{kOrderName, R"({"status":0})"}, {kPayName, "<html>"}}), false, std::nullopt},
      {"empty list", gateway({}), false, std::nullopt},
      {"not an object", json(R"([1])"), false, std::nullopt},
      {"part without a query is not the payment",
       gateway({{kOrderName, R"({"status":0})"}, {"/zzharu/tradeclient/coinPay.action", R"({"status":0})"}}), false,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ZQRPaymentSerialParser parser;
    EXPECT_EQ(parser.parseWithJSONObject(c.reply), c.accepted);
    // Turned into an optional code so that a missing error is compared too, without dereferencing
    // it.
    EXPECT_EQ(parser.error() ? std::optional<qint64>(parser.error()->code) : std::nullopt, c.code);
  }
  // A refused payment still reports the balances; the ticket balance loses its fraction.
  ZQRPaymentSerialParser parser;
  // Picked by position: row 2 is the refused payment and row 3 below is the order alone. Rows
  // added above them shift both.
  parser.parseWithJSONObject(cases[2].reply);
  EXPECT_EQ(parser.balance(), 12.5);
  // 3.7 becomes 3 here, whereas the payment parser on its own keeps 7.5 as it is.
  EXPECT_EQ(parser.ticket(), 3);
  ZQRPaymentSerialParser orderOnly;
  orderOnly.parseWithJSONObject(cases[3].reply);
  EXPECT_FALSE(orderOnly.balances().hasBalance);
  EXPECT_FALSE(orderOnly.balances().hasTicket);
}

}  // namespace
}  // namespace zq::test::reader_orders
