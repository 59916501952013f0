// The chapter bought while reading: which failure its serial reply reports, and with what.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "platform/foundation/SerialQueue.h"
#include "reader/payment/ZQRAutoPurchase.h"

#include "reader/payment/ZQRAutoPaymentSerailParser.h"
#include "PaymentTestSupport.h"

namespace zq::test::reader_auto_purchase {
namespace {

// Follows the purchase of a chapter from two sides. The first suite hands built gateway replies to
// the serial parser, which weighs the order, payment and address parts against each other, and
// compares acceptance, error and user info. The second suite runs the purchase call itself on a
// queue's thread, under a token that decides the balance, then reads back the parameters sent and
// the result returned.
const auto reply = payment::gatewayReply;

// The query belongs to the name: a part named without one is skipped by the parser, as one of the
// cases shows.
constexpr const char* kOrder = "/zzharu/tradeclient/order.action?id=503&type=30";
constexpr const char* kPay = "/zzharu/tradeclient/coinPay.action?outOrderNo=i:1-2&totalFee=0";
constexpr const char* kPath = "/zzharu/gateway/entityPath.action?entityId=503&sections=[9,9]";
// The address part comes in three states: a path to read from, an empty path with preview text in
// attach, and a null path with an empty attach. With the first, refusals of the order and the
// payment no longer count.
const QByteArray kAddress = R"({"status":0,"list":[{"id":503009,"path":"http://127.0.0.1/readtext/503/503009","type":1}]})";
const QByteArray kNoAddress = R"({"status":0,"list":[{"id":503009,"path":"","type":0,"attach":"第一段"}]})";
const QByteArray kNullNoPreview = R"({"status":0,"list":[{"id":503009,"path":null,"type":0,"attach":""}]})";

struct Case {
  const char* label;
  QJsonValue reply;
  bool accepted;
  // Empty when the parser must hold no error. In this table that goes together with an accepted
  // reply.
  std::optional<qint64> code;
  QString domain;
  // Compared as a whole map, so a surplus entry fails the case just as a missing one does.
  QVariantMap info;
};

TEST(ReaderAutoPurchase, OutcomeByParts) {
  const QString requests = QStringLiteral("com.zzharu.read.request.error");
  const QString coinpay = QStringLiteral("com.zzharu.read.request.coinpay");
  // The payment's status 5 becomes 45 and its status 1 becomes 41, both in the coinpay domain.
  // Order status 7 becomes -4 in the request domain and comes before the payment's own 7. The
  // balance is the reply's coin, so 3 gives 3.0, and it is 0.0 when the payment sends none.
  const Case cases[] = {
      {"an address wins over any refusal",
       reply({{kOrder, R"({"status":6})"}, {kPay, R"({"status":5})"}, {kPath, kAddress}}), true, std::nullopt, {}, {}},
      {"a short balance",
       reply({{kOrder, R"({"status":0,"data":{"orderNo":"S"}})"}, {kPay, R"({"status":5,"data":{"coin":3}})"}, {kPath, kNoAddress}}),
       false, 45, coinpay, {{"attchtext", "第一段"}, {"balance", 3.0}}},
      {"a removed book beats the payment's refusal",
       reply({{kOrder, R"({"status":7})"}, {kPay, R"({"status":7})"}, {kPath, kNoAddress}}), false, -4, requests,
       {{"attchtext", "第一段"}, {"balance", 0.0}}},
      {"another order refusal is the caller's to meet", reply({{kOrder, R"({"status":3})"}, {kPath, kNoAddress}}), true,
       std::nullopt, {}, {}},
      {"no preview text, no entry", reply({{kPay, R"({"status":1})"}, {kPath, kNullNoPreview}}), false, 41, coinpay,
       {{"balance", 0.0}}},
      {"an empty list", reply({}), true, std::nullopt, {}, {}},
      {"a part without a query is skipped", reply({{"coinPay.action", R"({"status":5})"}, {kPath, kNoAddress}}), true,
       std::nullopt, {}, {}},
      {"parts that are not JSON", reply({{kPay, "<html>"}, {kOrder, QByteArray()}, {kPath, "{"}}), true, std::nullopt, {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ZQRAutoPaymentSerailParser parser;
    // The part parsers are supplied from outside. A part whose parser is not set goes unread,
    // which the bare parser at the end relies on.
    parser.orderParser = std::make_shared<ZQRPaymentOrderParser>();
    parser.coinPayParser = std::make_shared<ZQRPaymentCoinPayParser>();
    parser.sourcePathParser = std::make_shared<ZQRResourcePathParser>();
    EXPECT_EQ(parser.parseWithJSONObject(c.reply), c.accepted);
    // Must stop the test on a mismatch, because the checks below dereference both optionals.
    ASSERT_EQ(parser.error().has_value(), c.code.has_value());
    if (!c.code) continue;
    EXPECT_EQ(parser.error()->code, *c.code);
    EXPECT_EQ(parser.error()->domain, c.domain);
    EXPECT_EQ(parser.errorUserInfo(), c.info);
  }
  // The address the chapter is read from.
  ZQRAutoPaymentSerailParser parser;
  parser.sourcePathParser = std::make_shared<ZQRResourcePathParser>();
  EXPECT_TRUE(parser.parseWithJSONObject(reply({{kPath, kAddress}})));
  ASSERT_TRUE(parser.sourcePath());
  EXPECT_EQ(parser.sourcePath()->url, "http://127.0.0.1/readtext/503/503009");
  // Without parsers or a reply there is nothing to read, and nothing breaks.
  ZQRAutoPaymentSerailParser bare;
  // Status 5 would be a refusal, but with no payment parser set nobody reads it and the reply is
  // accepted. A null reply is refused even so.
  EXPECT_TRUE(bare.parseWithJSONObject(reply({{kPay, R"({"status":5})"}})));
  EXPECT_FALSE(bare.parseWithJSONObject(QJsonValue()));
}

}  // namespace
}  // namespace zq::test::reader_auto_purchase

namespace zq::test::reader_auto_purchase_service {
namespace {

class ReaderAutoPurchaseCall : public ActionTest {
 protected:
  // The purchase of chapter 9 of book 503, on a queue's thread as the preparation sends it.
  ZQRAutoPurchaseResult buyChapterNine() {
    ZQRAutoPurchaseResult result;
    // Set after result is written. Since the flag is atomic, the waiting thread that sees true
    // also sees the finished result.
    std::atomic<bool> done{false};
    // Declared after result and done, so it is destroyed before the two locals its task refers to.
    SerialQueue queue(QStringLiteral("test.autoPurchase"));
    queue.async([&] {
      auto path = std::make_shared<ZQRResourcePathApi>(503, 10, 1, QList<qint64>{9, 9}, QStringLiteral("1"), 1);
      result = zqrAutoPurchaseChapter(503, 2001, 9, path);
      done = true;
    });
    EXPECT_TRUE(spinUntil([&] { return done.load(); }));
    return result;
  }
};

TEST_F(ReaderAutoPurchaseCall, BuysOrIsRefusedForAShortBalance) {
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rpay-100-0"));
  const ZQRAutoPurchaseResult bought = buyChapterNine();
  EXPECT_FALSE(bought.error);
  // One chapter under opType 3 is sent as a plain "9", without brackets.
  EXPECT_TRUE(hasParams(lastParams("/zzharu/tradeclient/order.action"),
                        {{"type", 30}, {"opType", 3}, {"id", 503}, {"items", "9"}, {"num", 1}, {"totalFee", 0}}));
  EXPECT_TRUE(hasParams(lastParams("/zzharu/tradeclient/coinPay.action"), {{"totalFee", 0}, {"orderNo", ""}}));
  EXPECT_TRUE(bought.balances.hasBalance);
  // The price does not come from the request, which sends totalFee 0. 15 fen are 1.5 coins, so 10
  // - 1.5 leaves 8.5.
  EXPECT_DOUBLE_EQ(bought.balances.balance, 8.5);  // 10 coins less the chapter's 15 fen

  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rpay-3-0"));
  const ZQRAutoPurchaseResult refused = buyChapterNine();
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->code, 45);
  EXPECT_EQ(refused.error->domain, "com.zzharu.read.request.coinpay");
  // 0.3 coins do not cover the 1.5 the chapter costs. The refusal still carries the balance, so a
  // caller can show it.
  EXPECT_EQ(refused.errorInfo.value("balance").toDouble(), 0.3);
}

}  // namespace
}  // namespace zq::test::reader_auto_purchase_service
