// Book prices: the record and its plans from hostile and ordinary replies, the request's
// arguments, the price reply, and the combined reply of a catalogue and its prices.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include "API/ZQReplyValues.h"

#include "reader/framework/network/ZQRApiError.h"
#include "reader/payment/ZQRBookPrice.h"
#include "reader/payment/ZQRBookPriceCombineParser.h"
#include "PaymentTestSupport.h"

namespace zq::test::reader_prices {
namespace {

using payment::json;
// Covers book prices from the request to the combined reply. The request's arguments come first,
// then one price record filled from mixed data, then the price parser, which builds such records
// from a list and turns statuses into errors. A load test bounds the work on large lists by
// counting number readings instead of measuring time. The last test reads gateway replies that
// join a catalogue and its prices, using one parser throughout.
const auto gateway = payment::gatewayReply;

// The combined parser picks a part's reader by the action name between the last slash and the
// query, so both names need their full form.
constexpr const char* kPriceName = "/zzharu/read/bookPrice.action?bookIds=[7]&sections=&type=0";
constexpr const char* kChaptersName = "/zzharu/read/bookResources.action?bookId=7&operation=0&referId=0&size=100000";
const QByteArray kPriceReply =
    R"({"status":0,"list":[{"bookId":7,"allPrice":0,"wordsPrice":5,"resList":[{"resId":77,"resPrice":15}],
        "discounts":[{"id":12,"type":11,"name":"会员","value":"0.8"}]}]})";
const QByteArray kChaptersReply =
    R"({"status":0,"list":[{"resId":77,"section":1,"name":"一","payType":1},{"resId":78,"section":2,"name":"二"}]})";

TEST(ReaderPrices, RequestArguments) {
  ZQRBookPriceApi one({1001}, std::nullopt);
  EXPECT_EQ(one.type, 0);
  EXPECT_EQ(one.roughUrl(), "/zzharu/read/bookPrice.action");
  // Missing sections are sent as an empty string. Book ids are written in brackets and sections
  // without them.
  const QVariantMap expected{{"bookIds", "[1001]"}, {"type", 0}, {"sections", ""}};
  EXPECT_EQ(*one.roughArgument(), expected);
  ZQRBookPriceApi two({1, 2}, QList<qint64>{3, 4, 5});
  EXPECT_EQ(two.constructBookIds(), "[1,2]");
  // Consecutive sections are listed one by one, not folded into a run as order items are.
  EXPECT_EQ(two.constructSections(), "3,4,5");
}

TEST(ReaderPrices, RecordAndPlans) {
  ZQRBookPrice price;
  // Numbers may arrive as strings: "990" is read as 990. In resList the entry with id "x" and the
  // bare 3 are dropped, and the two entries for 77 share one key, which leaves a single price.
  price.setPropertyValueFromDict(json(R"({"bookId":7,"allPrice":"990","wordsPrice":5,
      "resList":[{"resId":77,"resPrice":15},{"resId":77,"resPrice":16},{"resId":"x"},3],
      "discounts":[{"id":1,"type":11,"value":"0.8"},{"id":2,"type":11,"value":0.7},{"id":3,"type":0,"value":""},
                   {"id":4,"type":0,"value":null},{"id":5,"type":0,"value":"abc"},{"id":6,"type":0,"value":"-0.5"}]})")
                                     .toObject());
  EXPECT_EQ(price.bookId, 7);
  EXPECT_EQ(price.allPrice, 990);
  EXPECT_EQ(price.resDict.value("77"), 16);  // a later entry of one id wins
  EXPECT_EQ(price.resDict.size(), 1);
  // Plans with unreadable values are kept. The assertion also guards the index loop below.
  ASSERT_EQ(price.discountPlans.size(), 6);
  struct Case {
    qint64 id;
    double value;
    bool usable;
  };
  // An empty, null or non-numeric value reads as 0, and a negative one keeps its number. Neither
  // is usable, so a caller has to ask isUsable() before applying a plan.
  const Case plans[] = {{1, 0.8, true}, {2, 0.7, true}, {3, 0, false}, {4, 0, false}, {5, 0, false}, {6, -0.5, false}};
  for (qsizetype i = 0; i < 6; ++i) {
    SCOPED_TRACE(plans[i].id);
    EXPECT_EQ(price.discountPlans.at(i).planId, plans[i].id);
    EXPECT_DOUBLE_EQ(price.discountPlans.at(i).planValue, plans[i].value);
    EXPECT_EQ(price.discountPlans.at(i).isUsable(), plans[i].usable);
  }
  // The first plan of a type; none when no plan has it.
  EXPECT_EQ(price.discountPlanWithType(11)->planId, 1);
  EXPECT_FALSE(price.discountPlanWithType(5));
  // Without lists both are empty, never left over.
  price.setPropertyValueFromDict(json(R"({"discounts":{"id":1},"resList":"77"})").toObject());
  // The record filled above is filled again. An object or a string in place of a list counts as no
  // list, and the earlier price and six plans must disappear.
  EXPECT_TRUE(price.resDict.isEmpty());
  EXPECT_TRUE(price.discountPlans.isEmpty());
}

TEST(ReaderPrices, PriceReplies) {
  ZQRBookPriceParser empty;
  // An empty list is refused without an error, so the return value is the one sign of it.
  EXPECT_FALSE(empty.parseWithJSONObject(json(R"({"status":0,"list":[]})")));
  EXPECT_FALSE(empty.error());
  EXPECT_FALSE(empty.priceAtIndex(0));

  ZQRBookPriceParser gone;
  EXPECT_FALSE(gone.parseWithJSONObject(json(R"({"status":2,"msg":"x","list":[{"bookId":7}]})")));
  // Statuses 2 and 3 map to fixed errors, and the service's "x" does not appear in them. Another
  // status, such as 9 below, keeps its own code and message.
  EXPECT_EQ(*gone.error(), ZQRApiError::errorBookUnavailable());
  ASSERT_TRUE(gone.priceAtIndex(0));  // the list is read all the same
  EXPECT_EQ(gone.priceAtIndex(0)->bookId, 7);
  EXPECT_FALSE(gone.priceAtIndex(1));

  ZQRBookPriceParser wrong;
  EXPECT_FALSE(wrong.parseWithJSONObject(json(R"({"status":3,"list":[]})")));
  EXPECT_EQ(*wrong.error(), ZQRApiError::errorArgumentWrong());
  ZQRBookPriceParser other;
  EXPECT_FALSE(other.parseWithJSONObject(json(R"({"status":9,"msg":"别的"})")));
  EXPECT_EQ(other.error()->code, 9);
  EXPECT_EQ(other.error()->description, "别的");

  // Prices no book has are refused whole: nothing of such a reply is kept.
  for (const QByteArray& reply : {QByteArray(R"({"status":0,"list":[{"bookId":7,"allPrice":-1}]})"),
                                 QByteArray(R"({"status":0,"list":[{"bookId":7,"wordsPrice":1e30}]})"),
                                 QByteArray(R"({"status":0,"list":[{"bookId":7,"resList":[{"resId":1,"resPrice":-5}]}]})"),
                                 QByteArray(R"({"status":0,"list":[{"bookId":7,"resList":[{"resId":1,"resPrice":1e19}]}]})")}) {
    SCOPED_TRACE(reply.constData());
    ZQRBookPriceParser parser;
    // The status is 0 in all four replies; the price alone causes the refusal. Negative values
    // fail, and so do those too large for a qint64: 1e19 is just past its limit of about 9.22e18.
    EXPECT_FALSE(parser.parseWithJSONObject(json(reply)));
    EXPECT_TRUE(parser.error());
    EXPECT_TRUE(parser.datas().isEmpty());
  }
}

// Replies of 10,000 books and of one book of 10,000 chapters are read whole. The checked
// readings of their numbers (every price checked, every chapter id read) come to at most
// two for each number of the reply: a pass over the list for each element would make
// them 10,000 times as many.
TEST(ReaderPrices, TenThousandElementReplies) {
  QJsonArray books;
  for (int i = 0; i < 10'000; ++i) {
    books.append(QJsonObject{{"bookId", i + 1}, {"allPrice", 10}, {"wordsPrice", 5},
                             {"resList", QJsonArray{QJsonObject{{"resId", i}, {"resPrice", i % 100}}}},
                             {"discounts", QJsonArray{QJsonObject{{"id", 1}, {"type", 11}, {"value", "0.8"}}}}});
  }
  // Written out as text and parsed again, so the parser gets values as they come from a real
  // reply.
  const QJsonValue manyReply = json(QJsonDocument(QJsonObject{{"status", 0}, {"list", books}}).toJson());
  ZQRBookPriceParser manyBooks;
  // The counter is a running total, so the reading before the parse is subtracted from the one
  // after it.
  qint64 reads = replyIntegerReadCount();
  EXPECT_TRUE(manyBooks.parseWithJSONObject(manyReply));
  reads = replyIntegerReadCount() - reads;
  // This comes to 70,001 numbers, so the upper bound is 140,002 readings. The lower bound of
  // 40,000 catches a counter that is no longer fed, which would make the upper one meaningless.
  const qint64 numbers = 1 + 10'000 * 7;  // the status; each book's id, two prices, chapter, price, plan id, type
  EXPECT_GE(reads, 10'000 * 4) << "three prices and a chapter id a book";
  EXPECT_LE(reads, 2 * numbers);
  ASSERT_EQ(manyBooks.datas().size(), 10'000);
  ASSERT_TRUE(manyBooks.priceAtIndex(9'999));
  EXPECT_EQ(manyBooks.priceAtIndex(9'999)->bookId, 10'000);
  // Book 9,999 holds the chapter of the same id, priced 9,999 % 100 = 99.
  EXPECT_EQ(manyBooks.priceAtIndex(9'999)->priceOfChapter(9'999), 99);

  QJsonArray chapters;
  for (int i = 0; i < 10'000; ++i) chapters.append(QJsonObject{{"resId", i}, {"resPrice", i % 100}});
  const QJsonValue oneReply = json(QJsonDocument(
      QJsonObject{{"status", 0}, {"list", QJsonArray{QJsonObject{{"bookId", 7}, {"resList", chapters}}}}}).toJson());
  ZQRBookPriceParser oneBook;
  reads = replyIntegerReadCount();
  EXPECT_TRUE(oneBook.parseWithJSONObject(oneReply));
  reads = replyIntegerReadCount() - reads;
  EXPECT_GE(reads, 20'000);
  // The 2 are the status and the book id. With an id and a price for each of the 10,000 chapters,
  // the bound is 40,004.
  EXPECT_LE(reads, 2 * (2 + 20'000));
  ASSERT_TRUE(oneBook.priceAtIndex(0));
  EXPECT_EQ(oneBook.priceAtIndex(0)->resDict.size(), 10'000);
  // 4,321 % 100 = 21, a chapter from the middle of the list.
  EXPECT_EQ(oneBook.priceAtIndex(0)->priceOfChapter(4'321), 21);
}

TEST(ReaderPrices, CombinedReplies) {
  struct Case {
    const char* label;
    QJsonValue reply;
    bool accepted;
    QStringList kinds;  // the element kind of each entry of datas, in order
    std::optional<qint64> code;
  };
  // Entries follow the order of the parts in the reply. The catalogue's 6 wins although the failed
  // price part stands before it, and a failed price part leaves the chapters already read in
  // place. An empty price list, refused when parsed alone, is harmless here, but a reply with no
  // parts at all is an error.
  const Case cases[] = {
      {"catalogue then prices", gateway({{kChaptersName, kChaptersReply}, {kPriceName, kPriceReply}}), true,
       {"chapters", "prices"}, std::nullopt},
      {"prices then catalogue", gateway({{kPriceName, kPriceReply}, {kChaptersName, kChaptersReply}}), true,
       {"prices", "chapters"}, std::nullopt},
      {"no parts", gateway({}), false, {}, ZQRApiError::errorDataListEmpty().code},
      {"the catalogue's error wins",
       gateway({{kPriceName, R"({"status":2})"}, {kChaptersName, R"({"status":6,"msg":"目录"})"}}), false, {}, 6},
      {"a failed price part", gateway({{kChaptersName, kChaptersReply}, {kPriceName, R"({"status":3})"}}), false,
       {"chapters"}, ZQRApiError::errorArgumentWrong().code},
      {"an empty price list adds nothing and fails nothing",
       gateway({{kChaptersName, kChaptersReply}, {kPriceName, R"({"status":0,"list":[]})"}}), true, {"chapters"},
       std::nullopt},
      {"a bare action name is skipped", gateway({{"bookResources.action", kChaptersReply}, {kPriceName, kPriceReply}}),
       true, {"prices"}, std::nullopt},
      {"parts that are not JSON or have no result",
       gateway({{kChaptersName, "<html>"}, {kPriceName, QByteArray()}}), true, {}, std::nullopt},
      {"an envelope refusal", json(R"({"status":5,"msg":"网关"})"), false, {}, 5},
  };
  // Reuse is part of the test: entries or an error left over from one case would show up in the
  // next.
  ZQRBookPriceCombineParser parser(7);  // one parser, read again and again
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(parser.parseWithJSONObject(c.reply), c.accepted);
    EXPECT_EQ(parser.error() ? std::optional<qint64>(parser.error()->code) : std::nullopt, c.code);
    if (c.code == 5) continue;  // the envelope's refusal reads no part
    QStringList kinds;
    for (const QVariant& entry : parser.datas()) {
      const QVariantList list = entry.toList();
      // The first element decides. Whatever is not a chapter counts as prices, an empty list
      // included.
      kinds << (list.value(0).canConvert<std::shared_ptr<ZQRChapter>>() ? "chapters" : "prices");
    }
    EXPECT_EQ(kinds, c.kinds);
  }
  EXPECT_EQ(ZQRBookPriceCombineParser::actionNameOfApiName(QString::fromLatin1(kPriceName)), "bookPrice.action");
  // A name without path and query yields a null string, which is why the bare action name in the
  // table is skipped.
  EXPECT_TRUE(ZQRBookPriceCombineParser::actionNameOfApiName("bookPrice.action").isNull());
}

}  // namespace
}  // namespace zq::test::reader_prices
