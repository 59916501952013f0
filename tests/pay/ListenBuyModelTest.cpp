// The purchase choices of a chapter and their prices after a discount factor.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "models/ZQListenPriceModel.h"
#include "pay/ZQListenBuyModel.h"

namespace zq {
namespace {

using Indexs = QList<qint64>;

std::shared_ptr<ZQListenPriceModel> price(const QByteArray& reply) {
  return ZQListenPriceModel::priceModelWithDict(QJsonDocument::fromJson(reply).object());
}

Indexs range(qint64 from, qint64 to) {
  Indexs out;
  for (qint64 i = from; i <= to; ++i) out << i;
  return out;
}

struct Expected {
  QString title;
  qint64 coinCount;
  Indexs sections;
  qint64 action;
};

TEST(ListenBuyModelTest, ChoicesByTheNumberOfUnboughtChaptersFromTheTappedOne) {
  struct Case {
    qint64 sections;  // a book of this many chapters, none free or bought, tapped at 1
    QList<Expected> choices;
  };
  const Case cases[] = {
      {1, {{"购买本章", 7, {1}, 1}}},
      {4, {{"购买本章", 7, {1}, 1}, {"剩余4章", 28, range(1, 4), 1}}},
      {10, {{"购买本章", 7, {1}, 1}, {"后10章", 70, range(1, 10), 1}}},
      {30, {{"购买本章", 7, {1}, 1}, {"后10章", 70, range(1, 10), 1}, {"剩余30章", 210, range(1, 30), 1}}},
      {50, {{"购买本章", 7, {1}, 1}, {"后10章", 70, range(1, 10), 1}, {"后50章", 350, range(1, 50), 1}}},
      {120,
       {{"购买本章", 7, {1}, 1},
        {"后10章", 70, range(1, 10), 1},
        {"后50章", 350, range(1, 50), 1},
        {"自定义", 840, range(1, 120), 2}}},
  };
  for (const Case& c : cases) {
    const auto p = price(QStringLiteral(R"({"sections": %1, "payType": 2, "price": 7})").arg(c.sections).toUtf8());
    const auto choices = ZQListenBuyModel::listenBuyModelsWithPriceModel(*p, 1);
    ASSERT_TRUE(choices) << c.sections;
    ASSERT_EQ(choices->size(), c.choices.size()) << c.sections;
    for (qsizetype i = 0; i < choices->size(); ++i) {
      const ZQListenBuyModel& m = *choices->at(i);
      EXPECT_EQ(m.title, c.choices[i].title) << c.sections << " #" << i;
      EXPECT_EQ(m.coinCount, c.choices[i].coinCount) << c.sections << " #" << i;
      EXPECT_EQ(m.sectionIndexs, c.choices[i].sections) << c.sections << " #" << i;
      EXPECT_EQ(m.action, c.choices[i].action) << c.sections << " #" << i;
      EXPECT_FALSE(m.isBuyWholeBook);
    }
  }
}

TEST(ListenBuyModelTest, FreeAndBoughtChaptersAreSkippedOrGiveNoChoice) {
  // Section 6 bought: the next 10 from 5 are 5, 7, 8, … 15.
  const auto p = price(R"({"sections": 40, "payType": 2, "price": 5, "frees": "1-3", "buys": "6"})");
  const auto from5 = ZQListenBuyModel::listenBuyModelsWithPriceModel(*p, 5);
  ASSERT_TRUE(from5);
  ASSERT_GE(from5->size(), 2);
  EXPECT_EQ(from5->at(1)->title, "后10章");
  EXPECT_EQ(from5->at(1)->sectionIndexs, (Indexs{5, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(from5->at(2)->title, "剩余35章");

  // Free, bought and outside the book: nothing to buy.
  for (qint64 s : {2, 6, 0, 41, -1}) EXPECT_FALSE(ZQListenBuyModel::listenBuyModelsWithPriceModel(*p, s)) << s;
  EXPECT_FALSE(ZQListenBuyModel::listenBuyModelsWithPriceModel(*price(R"({"sections": 5, "payType": 2, "buys": "all"})"), 3));
  EXPECT_FALSE(ZQListenBuyModel::listenBuyModelsWithPriceModel(*price(R"({"sections": 0, "payType": 2})"), 1));
}

TEST(ListenBuyModelTest, ABookSoldWholeOffersOneChoiceWhicheverChapterWasTapped) {
  const auto p = price(R"({"sections": 8, "payType": 1, "price": 300, "frees": "1-2", "buys": "8"})");
  for (qint64 s : {3, 7}) {
    const auto choices = ZQListenBuyModel::listenBuyModelsWithPriceModel(*p, s);
    ASSERT_TRUE(choices) << s;
    ASSERT_EQ(choices->size(), 1);
    const ZQListenBuyModel& whole = *choices->first();
    EXPECT_TRUE(whole.isBuyWholeBook);
    EXPECT_EQ(whole.coinCount, 300);
    EXPECT_EQ(whole.sectionIndexs, range(3, 7));
    EXPECT_TRUE(whole.title.isNull());
    EXPECT_EQ(whole.action, 1);
  }
}

TEST(ListenBuyModelTest, PriceAfterAFactorIsExactAndCutToTheTenth) {
  struct Case {
    qint64 coinCount;
    QString factor;
    qint64 tenths;
  };
  const Case cases[] = {
      {150, "0.85", 1275}, {33, "0.77", 254}, {90, "0.7", 630}, {99, "0.8", 792},
      {200, QString(), 2000}, {200, "abc", 2000}, {200, "-0.5", 2000}, {200, "", 2000}, {7, "1", 70}, {0, "0.8", 0},
  };
  for (const Case& c : cases) {
    ZQListenBuyModel m;
    m.coinCount = c.coinCount;
    EXPECT_EQ(m.priceTenthsWithDiscountString(c.factor), c.tenths) << c.coinCount << " × " << c.factor.toStdString();
    EXPECT_DOUBLE_EQ(m.priceWithDiscountString(c.factor), double(c.tenths) / 10) << c.coinCount;
  }
}

TEST(ListenBuyModelTest, TheMemberDiscountIsTheFirstOfType1) {
  const auto p = price(R"({"sections": 2, "discounts": [{"id": 1, "type": 2, "value": "0.5"},
      {"id": 2, "type": 1, "name": "会员8折", "value": "0.8"}, {"id": 3, "type": 1, "value": "0.6"}]})");
  const auto vip = ZQListenBuyModel::discountForMatchVIP(p->discounts);
  ASSERT_TRUE(vip);
  EXPECT_EQ(vip->discountId, 2);
  EXPECT_FALSE(ZQListenBuyModel::discountForMatchVIP(price(R"({"discounts": [{"id": 1, "type": 2}]})")->discounts));
  EXPECT_FALSE(ZQListenBuyModel::discountForMatchVIP(std::nullopt));
}

}  // namespace
}  // namespace zq
