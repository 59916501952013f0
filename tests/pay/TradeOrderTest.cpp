// Trade records: their stored forms (a persistent format), the list and temporary-order
// calls, the out order number and the Chinese numerals.
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "API/ZQListenBookOrderApi.h"
#include "pay/Order.h"
#include "pay/ZQTradeOrder.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/SecureStore.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

ZQTradeOrderPtr order(const QString& id, const QString& product, qint64 status, const QString& receipt = QString()) {
  auto o = std::make_shared<ZQTradeOrder>();
  o->tradeId = id;
  o->productId = product;
  o->tradeStatus = status;
  o->appStoreSignature = receipt;
  return o;
}

QJsonObject objectOf(const QByteArray& data) { return QJsonDocument::fromJson(data).object(); }

TEST(TradeOrder, DictionaryKeysAndRoundTrips) {
  struct Case {
    ZQTradeOrderPtr record;
    QStringList keys;
  };
  const QList<Case> cases = {
      {order("S1", "dunecast.vip.90", 0), {"productId", "tradeId"}},
      {order("S2", "dunecast.coin.60", -1), {"productId", "tradeId", "tradeStatus"}},
      {order("S3", "dunecast.vip.30", 3004, "cmVjZWlwdA=="), {"appStoreSignature", "productId", "tradeId", "tradeStatus"}},
      {order(QString(), QString(), 5002), {"tradeStatus"}},
      {order("", QString(), 0), {"tradeId"}},  // an empty text is set
  };
  for (const Case& c : cases) {
    const auto dictionary = ZQTradeOrder::dictionaryWithTradeOrder(c.record.get());
    ASSERT_TRUE(dictionary.has_value());
    EXPECT_EQ(dictionary->keys(), c.keys);
    const QString json = ZQTradeOrder::jsonStringWithTradeOrder(c.record.get());
    EXPECT_TRUE(json.contains('\n')) << "written indented";
    const auto back = ZQTradeOrder::tradeOrderWithJsonString(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tradeId, c.record->tradeId);
    EXPECT_EQ(back->tradeId.isNull(), c.record->tradeId.isNull());
    EXPECT_EQ(back->productId, c.record->productId);
    EXPECT_EQ(back->tradeStatus, c.record->tradeStatus);
    EXPECT_EQ(back->appStoreSignature, c.record->appStoreSignature);
  }
  // Nothing set: no dictionary, no text; empty or missing input reads as nothing.
  ZQTradeOrder empty;
  EXPECT_FALSE(ZQTradeOrder::dictionaryWithTradeOrder(&empty).has_value());
  EXPECT_TRUE(ZQTradeOrder::jsonStringWithTradeOrder(&empty).isNull());
  EXPECT_FALSE(ZQTradeOrder::tradeOrderWithJsonString(""));
  EXPECT_FALSE(ZQTradeOrder::tradeOrderWithDictionary({}));
  // Read whitespace-blind, missing status as 0.
  const auto compact = ZQTradeOrder::tradeOrderWithJsonString(R"({"tradeId":"S9","productId":"p"})");
  ASSERT_TRUE(compact);
  EXPECT_EQ(compact->tradeStatus, 0);
  EXPECT_TRUE(compact->appStoreSignature.isNull());
}

TEST(TradeOrder, HostileTextsAreUnreadable) {
  for (const char* text : {"not json", "[1,2]", R"({"tradeId":7})", R"({"tradeId":"S","tradeStatus":"5001"})",
                           R"({"tradeId":"S","tradeStatus":1.5})", R"({"tradeId":"S","appStoreSignature":{}})"})
    EXPECT_FALSE(ZQTradeOrder::tradeOrderWithJsonString(QString::fromUtf8(text))) << text;
}

TEST(TradeOrder, ListDataKeepsOneRecordPerNumberAndSkipsWhatItCannotStore) {
  const ZQTradeOrderList list = {order("S1", "a", 3002), order("S2", "b", 3003), order("S1", "c", 3004, "cg=="),
                                 order(QString(), "d", 3003)};
  const QByteArray data = ZQTradeOrder::dataWithTradeOrders(list);
  const QJsonObject object = objectOf(data);
  EXPECT_EQ(object.keys(), (QStringList{"S1", "S2"}));
  // Values are the records' JSON texts, as strings.
  ASSERT_TRUE(object.value("S1").isString());
  EXPECT_EQ(ZQTradeOrder::tradeOrderWithJsonString(object.value("S1").toString())->productId, "c");

  const auto back = ZQTradeOrder::traderOrdersWithData(data);
  ASSERT_TRUE(back.has_value());
  QMap<QString, QString> products;
  for (const auto& o : *back) products.insert(o->tradeId, o->productId);
  EXPECT_EQ(products, (QMap<QString, QString>{{"S1", "c"}, {"S2", "b"}}));

  // Nothing storable, empty data, and hostile data.
  EXPECT_TRUE(ZQTradeOrder::dataWithTradeOrders({}).isNull());
  EXPECT_TRUE(ZQTradeOrder::dataWithTradeOrders({order(QString(), "x", 1)}).isNull());
  EXPECT_FALSE(ZQTradeOrder::traderOrdersWithData(QByteArray()).has_value());
  EXPECT_FALSE(ZQTradeOrder::traderOrdersWithData("{garbage").has_value());
  EXPECT_FALSE(ZQTradeOrder::traderOrdersWithData("[]").has_value());
  // Wrong types among good entries: only the good ones are read.
  const auto mixed = ZQTradeOrder::traderOrdersWithData(
      R"({"A": 5, "B": "nope", "C": "{\"tradeId\":\"C\",\"tradeStatus\":3003}", "D": {"tradeId":"D"}})");
  ASSERT_TRUE(mixed.has_value());
  ASSERT_EQ(mixed->size(), 1);
  EXPECT_EQ(mixed->first()->tradeStatus, 3003);
}

TEST(TradeOrder, AddAndRemoveByOrderNumber) {
  ZQTradeOrderList list = {order("S1", "a", 3002), order("S2", "b", 3003), order("S1", "c", 3004)};
  const auto duplicate = ZQTradeOrder::addOrderWithOrderNo("S2", "z", "r", list);
  EXPECT_EQ(list.size(), 3);
  EXPECT_FALSE(list.contains(duplicate));
  EXPECT_EQ(list.at(1)->productId, "b");
  const auto added = ZQTradeOrder::addOrderWithOrderNo("S3", "d", "rcpt", list);
  ASSERT_EQ(list.size(), 4);
  EXPECT_EQ(list.last(), added);
  EXPECT_EQ(added->tradeStatus, -1);
  EXPECT_EQ(added->appStoreSignature, "rcpt");

  ZQTradeOrder::removeOrderWithOrderNo("S1", list);  // only the first of the two
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list.at(1)->productId, "c");
  ZQTradeOrder::removeOrderWithOrderNo("none", list);
  EXPECT_EQ(list.size(), 3);
}

TEST(TradeOrder, TemporaryOrdersLiveInTheSecureStore) {
  const auto saved = ZQTradeOrder::saveTempOrderWithOrderNo("S7", "dunecast.coin.60", "rechargeKey");
  EXPECT_EQ(saved->tradeStatus, -1);
  const auto item = SecureStore::shared().findOne(Bundle::info().identifier, "rechargeKey");
  ASSERT_TRUE(item.has_value());
  const auto read = ZQTradeOrder::tempOrderForKey("rechargeKey");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->tradeId, "S7");
  EXPECT_EQ(read->tradeStatus, -1);

  ZQTradeOrder::deleteTempOrderForKey("rechargeKey");
  EXPECT_FALSE(ZQTradeOrder::tempOrderForKey("rechargeKey"));
  ASSERT_TRUE(SecureStore::shared().findOne(Bundle::info().identifier, "rechargeKey").has_value()) << "stays, empty";
  EXPECT_FALSE(ZQTradeOrder::tempOrderForKey("never-written"));
}

TEST(TradeOrder, ArchiveAndCopyKeepAllFour) {
  const auto original = order("S1", "p", 3004, "c2ln");
  QVariantMap coder;
  original->encodeWithCoder(coder);
  for (const auto& back : {ZQTradeOrder::initWithCoder(coder), original->copy()}) {
    EXPECT_NE(back, original);
    EXPECT_EQ(back->tradeId, "S1");
    EXPECT_EQ(back->productId, "p");
    EXPECT_EQ(back->tradeStatus, 3004);
    EXPECT_EQ(back->appStoreSignature, "c2ln");
  }
}

TEST(TradeOrder, OutOrderNumbersOnTheVirtualClock) {
  ScopedVirtualClock clock;
  clock->setNow(QDateTime::fromMSecsSinceEpoch(1500, Qt::UTC));
  EXPECT_EQ(ZQListenBookOrderApi::paymentV3OutOrderNoWithUserId(7), "i:7-1.500000");
  clock->setNow(QDateTime::fromMSecsSinceEpoch(1797508800123, Qt::UTC));
  EXPECT_EQ(ZQListenBookOrderApi::paymentV3OutOrderNoWithUserId(-10000), "i:-10000-1797508800.123000");
}

TEST(ChineseNumerals, ExamplesAndDecidedCases) {
  const QList<std::pair<QString, QString>> table = {
      {"5", "五"}, {"10", "十"}, {"15", "十五"}, {"20", "二十"}, {"100", "一百"}, {"105", "一百零五"},
      {"110", "一百一十"}, {"1010", "一千零一十"}, {"10001", "一万零一"}, {"100000", "十万"},
      {"120034", "十二万零三十四"}, {"1000000", "一百万"}, {"99999", "九万九千九百九十九"},
      {"0", "零"}, {"100000005", "一亿零五"}, {"200000000", "二亿"}, {"100010000", "一亿零一万"},
      {"2000000000", "二十亿"}, {"1234567890123", "一兆二千三百四十五亿六千七百八十九万零一百二十三"},
      {"", ""}, {"12a", ""}, {"-5", ""}, {"１２", ""}, {"12345678901234", ""}};
  for (const auto& [input, expected] : table)
    EXPECT_EQ(chineseCharacterConvertFromArebicNumStr(input), expected) << input.toStdString();
}

}  // namespace
}  // namespace zq::test
