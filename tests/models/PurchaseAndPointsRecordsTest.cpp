// Price and ticket records, the points records, listen collections, premium picks, the VIP
// book lists and the item form of categories: their readings from reply objects.
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <limits>

#include "Json.h"
#include "models/ZQBoutiqueBook.h"
#include "models/ZQCategory.h"
#include "models/ZQDoTaskResult.h"
#include "models/ZQExchangeItemGroup.h"
#include "models/ZQListenCollection.h"
#include "models/ZQListenPriceModel.h"
#include "models/ZQMissionGroup.h"
#include "models/ZQRRecommendBook.h"
#include "models/ZQTaskHistory.h"
#include "models/ZQUserTicket.h"
#include "models/ZQBuyBook.h"
#include "models/ZQCard.h"
#include "models/ZQTransaction.h"
#include "models/ZQVipBook.h"

using namespace zq;
using zq::test::json;

namespace {

using Indexs = QList<qint64>;

// Builds the expected lists for the "all" cases. Both ends are included, so range(1, 4) is 1, 2,
// 3, 4, and a start above the end gives an empty list.
QList<qint64> range(qint64 from, qint64 to) {
  QList<qint64> out;
  for (qint64 i = from; i <= to; ++i) out.append(i);
  return out;
}

// Checks both directions with one table: the writer turns indexes into text, and the reader must
// turn that text back into the same indexes in ascending order.
TEST(SectionRangeTextTest, WritesRunsAndReadsThemBack) {
  struct Case {
    Indexs indexs;
    const char* text;
  };
  // The writer sorts first and then closes a run at each gap. From 1, 2, 3, 4, 5, 8 it writes
  // "1-5" at the jump to 8, then "8" alone without a dash. Two neighbours already count as a run,
  // so 2, 3 becomes "2-3".
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 8}, "1-5,8"}, {{7}, "7"}, {{2, 3}, "2-3"}, {{8, 1, 2}, "1-2,8"}, {{1, 3, 5}, "1,3,5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZQListenPriceModel::sectionStrWithIndexs(c.indexs), c.text) << c.text;
    // The reader returns ascending order whatever order the writer was given, so {8, 1, 2} has to
    // be sorted before it can match the reading of "1-2,8".
    Indexs sorted = c.indexs;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(ZQListenPriceModel::indexsWithSectionStr(c.text), sorted) << c.text;
  }
  // No index is no text, and the other way round.
  EXPECT_TRUE(ZQListenPriceModel::sectionStrWithIndexs(std::nullopt).isNull());
  // An empty list is treated like a missing one: both give a null text, not an empty one.
  EXPECT_TRUE(ZQListenPriceModel::sectionStrWithIndexs(Indexs{}).isNull());
  EXPECT_FALSE(ZQListenPriceModel::indexsWithSectionStr(QString()));
  EXPECT_FALSE(ZQListenPriceModel::indexsWithSectionStr(""));
  // Separators with nothing between them hold no index, so the result is no list and not an empty
  // list. The other functions on index sets keep the same rule.
  EXPECT_FALSE(ZQListenPriceModel::indexsWithSectionStr(",,"));
  // Overlapping pieces keep their duplicates.
  EXPECT_EQ(ZQListenPriceModel::indexsWithSectionStr("1-3,2"), (Indexs{1, 2, 2, 3}));
}

TEST(SectionRangeTextTest, PiecesNoServerWritesAreBoundedOrPassedOver) {
  // Reversed, zero, negative and non-numeric pieces give nothing; the rest is kept.
  EXPECT_EQ(ZQListenPriceModel::indexsWithSectionStr("5-2,0,-4,abc,3"), (Indexs{3}));
  // A range far beyond any book cannot make a list of that size.
  EXPECT_FALSE(ZQListenPriceModel::indexsWithSectionStr("1-99999999999"));
  // With nothing to exclude, the complement would be every index up to 2^40. The count is cut to
  // kMaxSectionIndex first, so an absurd section count cannot exhaust memory.
  const auto capped = ZQListenPriceModel::unintersectionIndexs(std::nullopt, 1LL << 40);
  ASSERT_TRUE(capped);
  EXPECT_EQ(capped->size(), ZQListenPriceModel::kMaxSectionIndex);
}

// A malformed piece is dropped as a unit and never read up to its first bad character. The pieces
// around it still count, so one bad piece does not lose the whole text.
TEST(SectionRangeTextTest, MalformedPiecesAreSkippedWhole) {
  struct Case {
    const char* text;
    std::optional<Indexs> indexs;
  };
  // The 23-digit number does not fit into 64 bits and is skipped like any other unreadable piece.
  // Where no piece survives, the expected value is nullopt, not an empty list.
  const Case cases[] = {
      {"3abc,5", Indexs{5}},        // not digits: skipped, not read as 3
      {"1-2-3,7", Indexs{7}},       // several "-": skipped, not read as 1-3
      {"+4,4", Indexs{4}},          // a sign is not a digit
      {" 2,3", Indexs{3}},          // nor is a space
      {"2-,-2,-", std::nullopt},    // an empty bound
      {"99999999999999999999999", std::nullopt},
      {"6-8", Indexs{6, 7, 8}},
  };
  for (const Case& c : cases) EXPECT_EQ(ZQListenPriceModel::indexsWithSectionStr(c.text), c.indexs) << c.text;

  // Through the setters, indexes beyond the book are dropped as well.
  ZQListenPriceModel p;
  // Set before the texts, because the setters cut their indexes to this count. With 5 sections,
  // "4-9" keeps only 4 and 5, and "12" keeps nothing and leaves no list.
  p.sectionCount = 5;
  p.setFreeSectionsStr("1,4-9");
  p.setBuySectionsStr("12");
  EXPECT_EQ(p.freeSectionIndexs, (Indexs{1, 4, 5}));
  EXPECT_FALSE(p.buySectionIndexs);
  // Works from the lists that the setters stored, so it has to run after them. Sections 1 to 5
  // without the free 1, 4 and 5 leave 2 and 3.
  p.caculateUnbuyIndexs();
  EXPECT_EQ(p.unbuySectionIndexs, (Indexs{2, 3}));
}

TEST(SectionSetArithmeticTest, UnionAndComplement) {
  // The union is sorted and holds the shared 1 once, unlike the text reader, which keeps
  // duplicates.
  EXPECT_EQ(ZQListenPriceModel::combineIndexs(Indexs{3, 1}, Indexs{1, 2}), (Indexs{1, 2, 3}));
  EXPECT_EQ(ZQListenPriceModel::combineIndexs(std::nullopt, Indexs{2}), (Indexs{2}));
  // A missing list counts as empty in a union, and an empty union is again no list.
  EXPECT_FALSE(ZQListenPriceModel::combineIndexs(std::nullopt, Indexs{}));
  EXPECT_EQ(ZQListenPriceModel::unintersectionIndexs(std::nullopt, 3), (Indexs{1, 2, 3}));
  EXPECT_EQ(ZQListenPriceModel::unintersectionIndexs(Indexs{2}, 3), (Indexs{1, 3}));
  // When everything is covered, the complement is nullopt, the same answer as for a book with no
  // sections. Code that gets nullopt here cannot tell the two apart without the count.
  EXPECT_FALSE(ZQListenPriceModel::unintersectionIndexs(Indexs{1, 2}, 2));
  EXPECT_FALSE(ZQListenPriceModel::unintersectionIndexs(std::nullopt, 0));
  EXPECT_FALSE(ZQListenPriceModel::unintersectionIndexs(std::nullopt, -5));
}

// Follows one full reply through the model: the texts become index lists, and the unbought list is
// what remains. Of sections 1 to 6, "frees" takes 1 to 3 and "buys" takes 5, which leaves 4 and 6.
TEST(PriceModelTest, ReadsThePriceReplyAndDerivesTheUnboughtSections) {
  const auto p = ZQListenPriceModel::priceModelWithDict(json(R"({"status": 0, "msg": "成功",
      "entityType": 1, "entityId": 9000000000, "sections": 6, "payType": 2, "price": "29",
      "frees": "1-3", "buys": "5",
      "discounts": [{"id": 11, "type": 1, "name": "会员8折", "value": 0.8}, {"id": "12", "type": "2"}, 7]})")
                                                         .toObject());
  // The id is above the 32-bit range, so it must stay 64 bits wide all the way.
  EXPECT_EQ(p->entityId, 9000000000LL);
  EXPECT_EQ(p->entityType, 1);
  EXPECT_EQ(p->sectionCount, 6);
  EXPECT_EQ(p->payType, 2);
  EXPECT_EQ(p->price, 29);
  EXPECT_EQ(p->freeSectionsStr, "1-3");
  EXPECT_EQ(p->freeSectionIndexs, (Indexs{1, 2, 3}));
  EXPECT_EQ(p->buySectionIndexs, (Indexs{5}));
  EXPECT_EQ(p->unbuySectionIndexs, (Indexs{4, 6}));
  ASSERT_TRUE(p->discounts);
  // The bare 7 in the array is skipped, while the entry that has only an id and a type is kept.
  ASSERT_EQ(p->discounts->size(), 2);
  EXPECT_EQ(p->discounts->at(0)->discountName, "会员8折");
  // The value is kept as text, so the JSON number 0.8 and the JSON string "0.8" end up the same.
  EXPECT_EQ(p->discounts->at(0)->discountValue, "0.8");
  EXPECT_EQ(p->discounts->at(1)->discountId, 12);
  // The lookup returns the shared record from the list itself, since this comparison is between
  // pointers. With no match it returns null, which callers have to check for.
  EXPECT_EQ(ZQListenDiscountModel::discountModelForType(2, p->discounts), p->discounts->at(1));
  EXPECT_EQ(ZQListenDiscountModel::discountModelForType(3, p->discounts), nullptr);

  // The stored discount text loads the same discounts into a model that has none.
  ZQListenPriceModel stored;
  stored.setDiscountStr(p->discountStr);
  ASSERT_TRUE(stored.discounts);
  ASSERT_EQ(stored.discounts->size(), 2);
  EXPECT_EQ(stored.discounts->at(0)->discountId, 11);
  EXPECT_EQ(stored.discounts->at(0)->discountType, 1u);
  EXPECT_EQ(stored.discounts->at(0)->discountName, "会员8折");
  EXPECT_EQ(stored.discounts->at(0)->discountValue, "0.8");
}

// Runs through the special forms of the section texts, with one row for each reply and the three
// lists it must produce.
TEST(PriceModelTest, AllEmptyAndNullSectionTexts) {
  struct Case {
    const char* reply;
    // The three lists are optional because "none" is expected as nullopt and never as an empty
    // list.
    std::optional<Indexs> free, buy, unbuy;
    bool discounts;
  };
  // "all" expands to 1 up to the section count, so with 4 sections it gives 1 to 4 and leaves
  // nothing to buy. With 0 sections it expands to nothing, and so to no list. Null, an empty text,
  // a number and an array all count as no text, which leaves each of the 3 sections unbought. A
  // discount list that is empty or not an array gives no discounts.
  const Case cases[] = {
      {R"({"sections": 4, "frees": "all"})", range(1, 4), std::nullopt, std::nullopt, false},
      {R"({"sections": 4, "buys": "all"})", std::nullopt, range(1, 4), std::nullopt, false},
      {R"({"sections": 0, "frees": "all"})", std::nullopt, std::nullopt, std::nullopt, false},
      {R"({"sections": 3, "frees": null, "buys": "", "discounts": []})", std::nullopt, std::nullopt, range(1, 3),
       false},
      {R"({"sections": 3, "frees": 2, "buys": ["1"], "discounts": {"id": 1}})", std::nullopt, std::nullopt,
       range(1, 3), false},
  };
  for (const Case& c : cases) {
    const auto p = ZQListenPriceModel::priceModelWithDict(json(c.reply).toObject());
    EXPECT_EQ(p->freeSectionIndexs, c.free) << c.reply;
    EXPECT_EQ(p->buySectionIndexs, c.buy) << c.reply;
    EXPECT_EQ(p->unbuySectionIndexs, c.unbuy) << c.reply;
    EXPECT_EQ(p->discounts.has_value(), c.discounts) << c.reply;
    // No row has a usable discount, so there must be no text to store either.
    EXPECT_TRUE(p->discountStr.isNull()) << c.reply;
  }
}

TEST(PriceModelTest, SettingTheSameTextAgainKeepsItsIndexList) {
  auto p = ZQListenPriceModel::priceModelWithDict(json(R"({"sections": 2, "buys": "all"})").toObject());
  // The setter compares the new text with the stored one and does nothing if they match. "all"
  // therefore still means 1 to 2 although the count is now 5. A change of the count alone does not
  // rebuild the list; a different text does.
  p->sectionCount = 5;
  p->setBuySectionsStr("all");
  EXPECT_EQ(p->buySectionIndexs, range(1, 2));
  p->setBuySectionsStr("2-4");
  EXPECT_EQ(p->buySectionIndexs, range(2, 4));
  // A null text differs from "2-4", so it passes the comparison and clears the list.
  p->setBuySectionsStr(QString());
  EXPECT_FALSE(p->buySectionIndexs);
}

TEST(PriceModelTest, UnboughtLookupPaidSectionsAndRecordingAPurchase) {
  auto p = ZQListenPriceModel::priceModelWithDict(
      json(R"({"entityId": 7, "sections": 6, "payType": 2, "price": 10, "frees": "1-3", "buys": "5"})").toObject());
  // Covers both unbought sections, a bought one and a free one, and then 0 and 7, which lie just
  // outside the book. An index out of range is answered with false, the same as a section that is
  // already available.
  for (const auto& [index, unbought] : std::vector<std::pair<qint64, bool>>{{4, true}, {6, true}, {5, false}, {1, false},
                                                                             {0, false}, {7, false}}) {
    EXPECT_EQ(p->isUnbuySectionForIndex(index), unbought) << index;
  }
  // The sections that cost money are those that are not free, whether bought or not. Without 1 to
  // 3 that leaves 4, 5 and 6, including the 5 already bought.
  EXPECT_EQ(p->priceModelAllPayIndexs(), (Indexs{4, 5, 6}));

  // The copy is independent of later changes to the original.
  const auto before = p->copy();
  // The new 4 and 6 join the earlier 5, so the three become one run and the text reads "4-6".
  // Text, bought list and unbought list all change together, and with 1 to 3 free nothing is left
  // to buy.
  p->updateWithFinishBuyModel(false, Indexs{4, 6});
  EXPECT_EQ(p->buySectionsStr, "4-6");
  EXPECT_EQ(p->buySectionIndexs, (Indexs{4, 5, 6}));
  EXPECT_FALSE(p->unbuySectionIndexs);
  EXPECT_EQ(before->buySectionsStr, "5");
  EXPECT_EQ(before->buySectionIndexs, (Indexs{5}));
  EXPECT_EQ(before->unbuySectionIndexs, (Indexs{4, 6}));

  // Sections 6 and 7 added to 1-5 read 1-7; the whole book reads "all".
  auto q = ZQListenPriceModel::priceModelWithDict(json(R"({"sections": 9, "buys": "1-5"})").toObject());
  q->updateWithFinishBuyModel(false, Indexs{6, 7});
  EXPECT_EQ(q->buySectionsStr, "1-7");
  EXPECT_EQ(q->unbuySectionIndexs, (Indexs{8, 9}));
  // The bought sections now cover all nine, and the text becomes "all" and not "1-9". The index
  // list is still written out in full.
  q->updateWithFinishBuyModel(true, Indexs{8, 9});
  EXPECT_EQ(q->buySectionsStr, "all");
  EXPECT_EQ(q->buySectionIndexs, range(1, 9));
  EXPECT_FALSE(q->unbuySectionIndexs);
}

TEST(PriceModelTest, CopyCarriesDiscountsAsCopies) {
  auto p = ZQListenPriceModel::priceModelWithDict(
      json(R"({"sections": 3, "discounts": [{"id": 11, "type": 1, "name": "会员8折", "value": "0.8"}]})").toObject());
  const auto c = p->copy();
  ASSERT_TRUE(c->discounts);
  ASSERT_EQ(c->discounts->size(), 1);
  // The pointers must differ. A copy that shared its discount records would change with the
  // original, as the new value on the next line would show.
  EXPECT_NE(c->discounts->at(0), p->discounts->at(0));
  p->discounts->at(0)->discountValue = "0.5";
  EXPECT_EQ(c->discounts->at(0)->discountValue, "0.8");
  EXPECT_EQ(c->discountStr, p->discountStr);
  // The reply names no free and no bought sections, so all three are unbought, and the copy
  // carries that derived list too.
  EXPECT_EQ(c->unbuySectionIndexs, range(1, 3));
}

TEST(UserTicketTest, ReadsEachTicketAndTurnsDownOtherShapes) {
  const auto tickets = ZQUserTicket::parserListWithDatasource(json(R"({"status": 0, "list": [
      {"id": "31", "balance": 100, "faceValue": 200.9, "deadlineTime": 1798732799000, "sourceName": "礼包",
       "status": 2, "helpUrl": "http://h/t"},
      {"id": 32, "balance": null, "sourceName": 5},
      "x"]})"));
  // The bare "x" is skipped, while the sparse second ticket is kept with default values.
  ASSERT_EQ(tickets.size(), 2);
  EXPECT_EQ(tickets[0]->Id, 31);
  EXPECT_EQ(tickets[0]->balance, 100);
  // The fraction is cut off, so 200.9 becomes 200 and a ticket is never shown as worth more than
  // it is.
  EXPECT_EQ(tickets[0]->faceValue, 200);
  EXPECT_EQ(tickets[0]->deadlineTime, 1798732799000LL);
  EXPECT_EQ(tickets[0]->sourceName, "礼包");
  EXPECT_EQ(tickets[0]->status, 2);
  EXPECT_EQ(tickets[0]->helpUrl, "http://h/t");
  EXPECT_EQ(tickets[1]->balance, 0);
  // A number is not accepted as a name. The text stays null and the number is not turned into "5".
  EXPECT_TRUE(tickets[1]->sourceName.isNull());
  for (const QJsonValue& reply : test::nonObjects()) EXPECT_TRUE(ZQUserTicket::parserListWithDatasource(reply).isEmpty());
  // A "list" that is an object is not read as a single ticket. It gives an empty result, like any
  // other reply of the wrong shape.
  EXPECT_TRUE(ZQUserTicket::parserListWithDatasource(json(R"({"list": {"id": 1}})")).isEmpty());
}

TEST(BuyBookTest, ReadsEachBookSkipsOtherElementsAndTellsShapesApart) {
  // The backslash-u escape sits in a raw string, so the JSON parser decodes it and not the
  // compiler. The last element has extreme values: an id beyond 64 bits, a negative count, a null
  // name and a fractional state.
  const auto books = ZQBuyBook::getBuyBookWithData(json(R"({"status": 0, "list": [
      {"id": "7001", "name": "书", "desc": " 简介 ", "author": "作者", "cover": "http://c/1.jpg", "type": 2,
       "playCount": 250000000, "announcer": "\u202e主播", "state": "2", "payType": 1, "strategy": 6},
      null, 3, "x", [1],
      {"id": 1e30, "playCount": -5, "name": null, "state": 9.7}]})"));
  ASSERT_TRUE(books);
  // The null, the number, the text and the array are skipped, so the last element of the reply
  // ends up at index 1.
  ASSERT_EQ(books->size(), 2);
  const ZQBuyBook& b = *books->at(0);
  EXPECT_EQ(b.pId, 7001);
  EXPECT_EQ(b.name, "书");
  // Spaces at both ends are kept. The parser does not trim, and it likewise passes on the
  // direction mark in the announcer below.
  EXPECT_EQ(b.desc, " 简介 ");
  EXPECT_EQ(b.author, "作者");
  EXPECT_EQ(b.cover, "http://c/1.jpg");
  // This field is a text in the record, so the number 2 from the reply is turned into "2".
  EXPECT_EQ(b.type, "2");
  EXPECT_EQ(b.playCount, 250000000);
  EXPECT_EQ(b.announcer, QStringLiteral("\u202e主播"));
  EXPECT_EQ(b.state, 2);
  EXPECT_EQ(b.payType, 1);
  EXPECT_EQ(b.strategy, 6);
  const ZQBuyBook& hostile = *books->at(1);
  EXPECT_EQ(hostile.pId, std::numeric_limits<qint64>::max());  // saturates
  EXPECT_EQ(hostile.playCount, -5);
  EXPECT_TRUE(hostile.name.isNull());
  EXPECT_EQ(hostile.state, 9);

  // A reply that is not an object gives null. The loop below shows the other half: an object
  // without a usable list gives a list that is empty but present. Callers can tell a failed reply
  // from an account with no books.
  for (const QJsonValue& reply : test::nonObjects()) EXPECT_FALSE(ZQBuyBook::getBuyBookWithData(reply));
  for (const char* empty : {"{}", R"({"list": null})", R"({"list": {"id": 1}})", R"({"list": []})"}) {
    const auto none = ZQBuyBook::getBuyBookWithData(json(empty));
    ASSERT_TRUE(none) << empty;
    EXPECT_TRUE(none->isEmpty()) << empty;
  }
  EXPECT_FALSE(ZQBuyBook::getBuyBookDetailWithDataSource(json("[1]")));
  EXPECT_EQ(ZQBuyBook::getBuyBookDetailWithDataSource(json(R"({"id": 9})"))->pId, 9);
}

TEST(TransactionAndCardTest, FieldsAndShapes) {
  const auto transactions = ZQTransaction::getTransactionListWithDatasource(json(R"({"list": [
      {"transactionId": 8589934593, "tradeType": "3", "tradeNo": "T1", "buyerEmail": "a@b", "gmtPayment": "2026-12-01",
       "tradeName": "充值", "quantity": 60, "totalFee": 6.5, "outTradeNo": "O1", "state": 1}, "x"]})"));
  ASSERT_TRUE(transactions);
  ASSERT_EQ(transactions->size(), 1);
  const ZQTransaction& t = *transactions->at(0);
  EXPECT_EQ(t.transactionId, 8589934593LL);
  EXPECT_EQ(t.tradeType, 3);
  EXPECT_EQ(t.tradeNo, "T1");
  EXPECT_EQ(t.buyerEmail, "a@b");
  EXPECT_EQ(t.gmtPayment, "2026-12-01");
  EXPECT_EQ(t.tradeName, "充值");
  EXPECT_EQ(t.quantity, 60);
  EXPECT_DOUBLE_EQ(t.totalFee, 6.5);  // kept with its fraction
  EXPECT_EQ(t.outTradeNo, "O1");
  EXPECT_EQ(t.state, 1);
  // The shapes are told apart the other way round from the bought books. A reply that is not an
  // object gives an empty list here, and an object whose "list" is not an array gives null.
  for (const QJsonValue& reply : test::nonObjects())
    EXPECT_TRUE(ZQTransaction::getTransactionListWithDatasource(reply)->isEmpty());
  EXPECT_FALSE(ZQTransaction::getTransactionListWithDatasource(json(R"({"list": "x"})")));

  const auto cards = ZQCard::getCardListWithDatasource(json(R"({"list": [
      {"cardId": 4, "name": "神州行", "frpId": "SZX", "money": "50,100", "state": "1", "cardNo": "leak"}, null]})"));
  ASSERT_EQ(cards.size(), 1);
  EXPECT_EQ(cards[0]->cardId, 4);
  EXPECT_EQ(cards[0]->name, "神州行");
  EXPECT_EQ(cards[0]->frpId, "SZX");
  // A text with several amounts separated by a comma, so it must not be read as one number.
  EXPECT_EQ(cards[0]->money, "50,100");
  EXPECT_EQ(cards[0]->state, 1);
  // What the user fills in is never taken from a reply.
  EXPECT_TRUE(cards[0]->cardNo.isNull());
  for (const QJsonValue& reply : test::nonObjects()) EXPECT_TRUE(ZQCard::getCardListWithDatasource(reply).isEmpty());
}

// The text is split at ";" and each piece at "=". A piece counts only if it has exactly one "=".
TEST(DoTaskResultTest, AttachmentPairs) {
  struct Case {
    const char* attach;
    QMap<QString, QString> pairs;
  };
  // In "a=1;b;c=2=3;a=9", b has no "=" and c has two, so both are dropped, and the later a
  // replaces the earlier one. An empty key or value is kept, and spaces stay part of either side.
  // An address that itself contains "=" is lost for the same reason as c, while the pair after it
  // is still read.
  const Case cases[] = {
      {"signNum=3;week=4", {{"signNum", "3"}, {"week", "4"}}},
      {"a=1;b;c=2=3;a=9", {{"a", "9"}}},
      {"k=", {{"k", ""}}},
      {"=v", {{"", "v"}}},
      {";", {}},
      {"a = 1", {{"a ", " 1"}}},
      {"giftCover=http://h/i?x=1;signNum=2", {{"signNum", "2"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ZQDoTaskResult::processAttachString(c.attach), c.pairs) << c.attach;
}

TEST(DoTaskResultTest, AlwaysARecordFromTheReplysData) {
  const auto r = ZQDoTaskResult::parseObjectFromJSON(
      json(R"({"status": 0, "data": {"point": "5", "state": 1, "showWords": "签到成功", "attach": "week=4"}})"));
  EXPECT_EQ(r->point, 5);
  EXPECT_EQ(r->resultType, 1);
  EXPECT_EQ(r->showText, "签到成功");
  EXPECT_EQ(r->attchDict.value("week"), "4");
  // No data, data that is an array, a reply that is null, and an attachment that is an object and
  // not a text. Each must still give a record with default values, so callers may use the result
  // without a null check.
  for (const QJsonValue& reply : {json(R"({"status": 0})"), json(R"({"data": [1]})"), json("null"),
                                  json(R"({"data": {"attach": {"week": 4}}})")}) {
    const auto empty = ZQDoTaskResult::parseObjectFromJSON(reply);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->point, 0);
    EXPECT_EQ(empty->resultType, 0);
    EXPECT_TRUE(empty->showText.isNull());
    EXPECT_TRUE(empty->attchDict.isEmpty());
  }
}

// A reply of 10,000 missions in one group, each with its attachment, is read whole.
TEST(PointsListsTest, TenThousandMissions) {
  QJsonArray missions;
  for (int i = 0; i < 10'000; ++i) {
    // The attachment is JSON inside a JSON string, so each mission needs a second parse of its
    // own, and that makes this list costlier than its length suggests.
    missions.append(QJsonObject{{"id", i}, {"point", i % 7}, {"name", QStringLiteral("任务%1").arg(i)},
                                {"attach", QStringLiteral(R"({"openUrl":"http://o/%1","openParam":1})").arg(i)}});
  }
  const QJsonObject reply{{"status", 0}, {"list", QJsonArray{QJsonObject{{"typeName", "每日任务"}, {"subList", missions}}}}};
  // The reply is written out as bytes and parsed again, so the parser gets a document that came
  // from JSON text, as it would from the server.
  const auto groups = ZQMissionGroup::parseObjectsFromJSON(QJsonDocument::fromJson(QJsonDocument(reply).toJson()).object());
  ASSERT_EQ(groups.size(), 1);
  ASSERT_EQ(groups[0]->missions.size(), 10'000);
  EXPECT_EQ(groups[0]->missions[9'999]->missionId, 9'999);
  // 9999 is 7 times 1428 plus 3, so the last mission carries 3 points. Checking the last one shows
  // that nothing was cut off or moved.
  EXPECT_EQ(groups[0]->missions[9'999]->integral, 9'999 % 7);
  EXPECT_EQ(groups[0]->missions[9'999]->openUrl, "http://o/9999");
}

TEST(PointsListsTest, MissionsExchangeGoodsAndPointRecords) {
  const auto groups = ZQMissionGroup::parseObjectsFromJSON(json(R"({"status": 0, "list": [
      {"typeName": "每日任务", "subList": [
        {"id": 9, "type": 3, "state": "1", "publishType": -1, "point": 2, "name": "点击广告", "desc": "d",
         "publishValue": "v", "showWords": "领取", "helpUrl": "http://h",
         "attach": "{\"openUrl\":\"http://o\",\"openName\":\"imei\",\"openParam\":1,\"statUrl\":\"http://s\",\"statName\":\"id\",\"statParam\":\"0\"}"},
        {"id": 1, "attach": "{not json"},
        {"id": 2, "attach": {"openUrl": "http://o"}}]},
      {"typeName": "新手任务"}, 5]})"));
  ASSERT_EQ(groups.size(), 2);
  EXPECT_EQ(groups[0]->groupName, "每日任务");
  // The two missions with unusable attachments stay in the list. A bad attachment costs only the
  // fields that come from it.
  ASSERT_EQ(groups[0]->missions.size(), 3);
  const ZQMissionSingle& ad = *groups[0]->missions[0];
  EXPECT_EQ(ad.missionId, 9);
  EXPECT_EQ(ad.type, 3);
  EXPECT_EQ(ad.state, 1);
  EXPECT_EQ(ad.publishType, -1);
  EXPECT_EQ(ad.integral, 2);
  EXPECT_EQ(ad.publishDest, "v");
  EXPECT_EQ(ad.showText, "领取");
  EXPECT_EQ(ad.detailUrl, "http://h");
  EXPECT_EQ(ad.openUrl, "http://o");
  EXPECT_EQ(ad.openName, "imei");
  EXPECT_TRUE(ad.openParam);
  EXPECT_EQ(ad.statUrl, "http://s");
  EXPECT_EQ(ad.statName, "id");
  // The attachment gives this flag as the text "0" and the one above as the number 1. The text has
  // to be read by its numeric value, since a test for "not empty" would make it true.
  EXPECT_FALSE(ad.statParam);
  // An attachment that does not parse, or is not a text, leaves the six fields empty.
  for (int i : {1, 2}) {
    EXPECT_TRUE(groups[0]->missions[i]->openUrl.isEmpty());
    EXPECT_FALSE(groups[0]->missions[i]->openParam);
  }
  // A group without a "subList" is kept with no missions, while the bare 5 after it is not a group
  // and is skipped.
  EXPECT_TRUE(groups[1]->missions.isEmpty());

  const auto goods = ZQExchangeItemGroup::parseObjectsFromJson(json(R"({"list": [{"typeName": "听读券",
      "subList": [{"id": "501", "point": 100, "cover": "c", "name": "1元听读券", "helpUrl": "h"}, null]}]})"));
  ASSERT_EQ(goods.size(), 1);
  ASSERT_EQ(goods[0]->items.size(), 1);
  EXPECT_EQ(goods[0]->items[0]->itemId, 501);
  EXPECT_EQ(goods[0]->items[0]->point, 100);
  EXPECT_EQ(goods[0]->items[0]->itemName, "1元听读券");
  EXPECT_EQ(goods[0]->items[0]->itemCover, "c");
  EXPECT_EQ(goods[0]->items[0]->itemDetailUrl, "h");

  const auto records = ZQTaskHistory::parseObjectsFromJson(
      json(R"({"list": [{"id": 71, "entityName": "每日签到", "point": 5, "createTime": 1796119200000}]})"));
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records[0]->pointId, 71);
  EXPECT_EQ(records[0]->name, "每日签到");
  // Milliseconds as they came, held in a double. The collections in the test below turn theirs
  // into seconds.
  EXPECT_DOUBLE_EQ(records[0]->createTime, 1796119200000.0);

  for (const QJsonValue& reply : test::nonObjects()) {
    EXPECT_TRUE(ZQMissionGroup::parseObjectsFromJSON(reply).isEmpty());
    EXPECT_TRUE(ZQExchangeItemGroup::parseObjectsFromJson(reply).isEmpty());
    EXPECT_TRUE(ZQTaskHistory::parseObjectsFromJson(reply).isEmpty());
  }
}

// Some values can arrive under either of two keys. The first collection has both, with different
// values, to show which one wins; the second has only the fallback, or null under the preferred
// key.
TEST(ListenCollectionTest, FoundAndRecommendedCollectionsTakeTheirFallbackKeys) {
  const auto list = ZQListenCollection::converFolderListFromDicts(json(R"([
      {"id": 7, "folderId": 8, "name": "睡前听", "nickName": "小满", "userId": "2001", "collectCount": 9,
       "collectionCount": 1, "entityCount": 2, "referId": 55, "cover": "c", "headPic": "h",
       "updateTime": 1796119200500, "folderType": 1},
      {"folderId": 8, "collectionCount": 4, "headPic": "h", "id": null, "cover": null},
      "x"])")
                                                            .toArray());
  ASSERT_EQ(list.size(), 2);
  const ZQListenCollection& a = *list[0];
  // "id" wins over "folderId" when both are there. In the second collection "id" is null, which
  // counts as missing, so the 8 from "folderId" is used. "collectCount" over "collectionCount" and
  // "cover" over "headPic" work the same way.
  EXPECT_EQ(a.folderId, 7);
  EXPECT_EQ(a.collectionName, "睡前听");
  EXPECT_EQ(a.nickName, "小满");
  EXPECT_EQ(a.authorId, 2001);
  EXPECT_EQ(a.collectedCount, 9);
  EXPECT_EQ(a.itemsCount, 2);
  EXPECT_EQ(a.referId, 55);
  EXPECT_EQ(a.collectionCover, "c");
  // Milliseconds divided by 1000, with the fraction kept: 1796119200500 becomes 1796119200.5.
  EXPECT_DOUBLE_EQ(a.updateTime, 1796119200.5);
  EXPECT_EQ(a.backFolderType, 1);
  // "folderType" goes only into backFolderType. This similar field keeps its default.
  EXPECT_EQ(a.colectionType, 0);
  const ZQListenCollection& b = *list[1];
  EXPECT_EQ(b.folderId, 8);
  EXPECT_EQ(b.collectedCount, 4);
  EXPECT_EQ(b.collectionCover, "h");
  EXPECT_TRUE(b.collectionName.isEmpty());

  // This parser takes the whole reply and finds "list" itself, while the one above is handed the
  // array.
  const auto holding = ZQListenCollection::converFolderListIncludeEntityFromServerData(json(R"({"list": [
      {"folderId": 601, "name": "睡前听", "nickName": "小满", "headPic": "h", "entityCount": 2, "userId": 5}]})"));
  ASSERT_EQ(holding.size(), 1);
  EXPECT_EQ(holding[0]->folderId, 601);
  EXPECT_EQ(holding[0]->collectionCover, "h");
  EXPECT_EQ(holding[0]->itemsCount, 2);
  EXPECT_EQ(holding[0]->authorId, 0);  // nothing else is read
  for (const QJsonValue& reply : test::nonObjects()) {
    EXPECT_TRUE(ZQListenCollection::converFolderListIncludeEntityFromServerData(reply).isEmpty());
  }
}

TEST(BookListsTest, PicksVipBooksAndReaderRecommendations) {
  const auto picks = ZQBoutiqueBook::boutiqueBooksWithDicts(json(R"([
      {"id": 101, "name": "青石街旧事", "cover": "c", "author": "a", "announcer": "n", "desc": "d", "typeName": "t"},
      {"id": {"x": 1}, "name": 5}])")
                                                                .toArray());
  ASSERT_TRUE(picks);
  ASSERT_EQ(picks->size(), 2);
  EXPECT_EQ(picks->at(0)->bookId, 101);
  EXPECT_EQ(picks->at(0)->typeName, "t");
  // An id that is an object cannot be read and leaves the field without a value, but the pick
  // stays in the list. Code that uses these records has to allow for that.
  EXPECT_FALSE(picks->at(1)->bookId);
  EXPECT_TRUE(picks->at(1)->name.isNull());

  const auto vip = ZQVipBook::vipRecommandBookListWithDicts(json(R"([{"id": "102", "name": "海风与灯塔",
      "hot": 12, "state": 2, "listenPrice": 5, "downPrice": 6, "commentCount": 3, "payType": 1, "strategy": 2,
      "lastUpdateTime": "2026-01-01"}])")
                                                                .toArray());
  ASSERT_TRUE(vip);
  // The id arrives as text and is read as a number.
  EXPECT_EQ(vip->at(0)->bId, 102);
  EXPECT_EQ(vip->at(0)->hot, 12);
  EXPECT_EQ(vip->at(0)->state, 2);
  EXPECT_EQ(vip->at(0)->downPrice, 6);
  EXPECT_EQ(vip->at(0)->strategy, 2);
  EXPECT_EQ(vip->at(0)->lastUpdateTime, "2026-01-01");

  const auto reads = ZQRRecommendBook::recommendBooksWithDicts(
      json(R"([{"id": 501, "reType": 18, "author": "甲，乙", "readers": "40", "adTags": "限免"}])").toArray());
  ASSERT_TRUE(reads);
  EXPECT_EQ(reads->at(0)->bookId, 501);
  EXPECT_EQ(reads->at(0)->resType, 18);
  EXPECT_EQ(reads->at(0)->readers, 40);
  EXPECT_EQ(reads->at(0)->adTags, "限免");
  EXPECT_TRUE(reads->at(0)->name.isNull());  // a missing key leaves the text without a value

  // An empty array (or one without objects) is no list at all.
  for (const QJsonArray& empty : {QJsonArray{}, json(R"([1, "a", null])").toArray()}) {
    EXPECT_FALSE(ZQBoutiqueBook::boutiqueBooksWithDicts(empty));
    EXPECT_FALSE(ZQVipBook::vipRecommandBookListWithDicts(empty));
    EXPECT_FALSE(ZQRRecommendBook::recommendBooksWithDicts(empty));
  }
}

TEST(CategoryItemFormTest, ChannelsReadTheirLinkAndChildrenOfTheSameClass) {
  const auto items = ZQBaseCategory::categoriesWithJsonArray(json(R"([
      {"pt": 1, "url": "11", "name": "都市", "cover": 3, "size": 2, "redPoint": 1, "id": 99,
       "subList": [{"pt": 5, "url": "", "name": "言情"}]},
      {"name": "科幻", "subList": []}, 4])"));
  ASSERT_TRUE(items);
  // The bare 4 is skipped, and the channel that has only a name and an empty "subList" is kept.
  ASSERT_EQ(items->size(), 2);
  const ZQBaseCategory& first = *items->at(0);
  EXPECT_EQ(first.pt, 1);
  EXPECT_EQ(first.url, "11");
  EXPECT_EQ(first.cName, "都市");
  EXPECT_TRUE(first.cCover.isNull());  // the item form takes no cover that is not text
  EXPECT_EQ(first.size, 2);
  EXPECT_EQ(first.redPoint, 1);
  EXPECT_EQ(first.cId, 0);  // the base form reads no id
  ASSERT_TRUE(first.subCategory);
  ASSERT_EQ(first.subCategory->size(), 1);
  EXPECT_EQ(first.subCategory->at(0)->pt, 5);
  // An empty link in the reply becomes a null text, so "no link" has a single form to test for.
  EXPECT_TRUE(first.subCategory->at(0)->url.isNull());
  // An empty "subList" is an empty list here (the book-category form gives none).
  ASSERT_TRUE(items->at(1)->subCategory);
  EXPECT_TRUE(items->at(1)->subCategory->isEmpty());

  // The same list read as book categories keeps their ids, children included.
  const auto books = ZQBaseCategory::categoriesWithJsonArray<ZQCategory>(
      json(R"([{"id": 11, "desc": "d", "subList": [{"id": 12}]}])"));
  ASSERT_TRUE(books);
  EXPECT_EQ(books->at(0)->cId, 11);
  EXPECT_EQ(books->at(0)->cDesc, "d");
  ASSERT_TRUE(books->at(0)->subCategory);
  // Children are held through base pointers, so the cast is what proves their real class. If the
  // recursion fell back to the base form, it would give null here and the child's id would be
  // lost.
  EXPECT_NE(std::dynamic_pointer_cast<ZQCategory>(books->at(0)->subCategory->at(0)), nullptr);
  EXPECT_EQ(books->at(0)->subCategory->at(0)->cId, 12);

  // An object that wraps a "list" is refused as well: the caller has to take the array out first.
  for (const QJsonValue& notArray : {json("null"), json(R"({"list": []})"), json("\"x\"")}) {
    EXPECT_FALSE(ZQBaseCategory::categoriesWithJsonArray(notArray));
  }
}

}  // namespace
