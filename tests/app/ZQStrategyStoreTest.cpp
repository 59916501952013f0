#include "app/ZQStrategyStore.h"
#include "StrategyTestSupport.h"
#include "platform/foundation/Paths.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq;
using zq::test::strategy;

namespace {

QStringList values(const ZQStrategyList& list) {
  QStringList out;
  for (const auto& s : list) out << s->incDecValue;
  return out;
}

ZQStrategyStore& store() { return ZQStrategyStore::shareStrategyStore(); }

TEST(ZQStrategyStore, LookupOrdersByQuantityAndKeepsStoredOrderForTies) {
  // "ios_freeAdvert" belongs to type 4 in the built-in map.
  ASSERT_EQ(store().strategyTypeDict().value("ios_freeAdvert"), 4);
  ASSERT_TRUE(store().saveWithStrategies({strategy("ios_freeAdvert", 4, "90 days", 90, "三个月"),
                                          strategy("MoneyExchangeCoin", 4, "10"),
                                          strategy("ios_freeAdvert", 4, "30 days", 30),
                                          strategy("ios_freeAdvert", 4, "first tie", 60),
                                          strategy("ios_freeAdvert", 4, "second tie", 60)},
                                         4));
  const ZQStrategyList found = store().quaryStrategyWithStrategyMark("ios_freeAdvert");
  EXPECT_EQ(values(found), (QStringList{"30 days", "first tie", "second tie", "90 days"}));
  // All five stored fields come back.
  EXPECT_EQ(found.last()->name, "三个月");
  EXPECT_EQ(found.last()->quantity, 90);
  EXPECT_EQ(found.last()->type, 4);
  EXPECT_EQ(found.last()->strategyMark, "ios_freeAdvert");
  // The row-id form reads the same row in stored order, without the map.
  EXPECT_EQ(values(store().quaryStrategyWithStrategyMark("ios_freeAdvert", "4")),
            (QStringList{"90 days", "30 days", "first tie", "second tie"}));
}

TEST(ZQStrategyStore, DefaultsStandInOnlyWhereTheServerDeliveredNothing) {
  // Nothing stored for type 7: the server lookup is empty, the combined one gives the default.
  EXPECT_TRUE(store().quaryStrategyWithStrategyMark("RewardNum").isEmpty());
  EXPECT_EQ(values(store().quaryStrategyServerAndLocalWithStrategyMark("RewardNum")),
            QStringList{"5,10,50,100,500"});
  ASSERT_TRUE(store().saveWithStrategies({strategy("RewardNum", 7, "1,2,3,4,5")}, 7));
  EXPECT_EQ(values(store().quaryStrategyServerAndLocalWithStrategyMark("RewardNum")), QStringList{"1,2,3,4,5"});
  EXPECT_EQ(values(store().quaryStrategyLocalWithStrategyMark("RewardNum")), QStringList{"5,10,50,100,500"});

  // Defaults keep file order (not reordered by quantity).
  EXPECT_EQ(values(store().quaryStrategyLocalWithStrategyMark("IOS_RECHARGE_COIN")), (QStringList{"6", "30", "98"}));
  EXPECT_TRUE(store().quaryStrategyServerAndLocalWithStrategyMark("unknownMark").isEmpty());

  // The built-in file is read once; a caller that edits the records it was given changes
  // nothing for the next caller.
  const ZQStrategyList first = store().quaryStrategyLocalWithStrategyMark("RewardNum");
  ASSERT_EQ(first.size(), 1);
  first.first()->incDecValue = QStringLiteral("edited");
  EXPECT_EQ(values(store().quaryStrategyLocalWithStrategyMark("RewardNum")), QStringList{"5,10,50,100,500"});
  EXPECT_EQ(values(ZQStrategyStore::readBuiltInList(QStringLiteral("no-such-list.json"))), QStringList{});
}

TEST(ZQStrategyStore, SavingReplacesTheWholeRowOfTheType) {
  ASSERT_TRUE(store().saveWithStrategies({strategy("resRefresh", 2, "600"), strategy("ResFailCode", 2, "404")}, 2));
  EXPECT_EQ(values(store().quaryStrategyWithStrategyMark("ResFailCode")), QStringList{"404"});
  // A strategy without a mark cannot be looked up and is not stored.
  ASSERT_TRUE(store().saveWithStrategies({strategy("resRefresh", 2, "900"), strategy("", 2, "orphan")}, 2));
  EXPECT_TRUE(store().quaryStrategyWithStrategyMark("ResFailCode").isEmpty());
  EXPECT_EQ(values(store().quaryStrategyWithStrategyMark("resRefresh")), QStringList{"900"});
  EXPECT_EQ(store().quaryStrategyWithStrategyMark("", "2").size(), 0);
}

TEST(ZQStrategyStore, OnlyTheMappedTypesRowIsSearched) {
  // "resRefresh" maps to type 2; a row of type 5 that carries it does not answer.
  ASSERT_TRUE(store().saveWithStrategies({strategy("resRefresh", 5, "60")}, 5));
  EXPECT_TRUE(store().quaryStrategyWithStrategyMark("resRefresh").isEmpty());
  EXPECT_EQ(values(store().quaryStrategyWithStrategyMark("resRefresh", "5")), QStringList{"60"});
}

TEST(ZQStrategyStore, HostileMarksAndRowIdsFindNothing) {
  ASSERT_TRUE(store().saveWithStrategies({strategy("resRefresh", 2, "600")}, 2));
  for (const char* id : {"2' or '1'='1", "2; drop table STRATEGY_TABLE", ""}) {
    EXPECT_TRUE(store().quaryStrategyWithStrategyMark("resRefresh", id).isEmpty()) << id;
  }
  EXPECT_EQ(values(store().quaryStrategyWithStrategyMark("resRefresh")), QStringList{"600"});
}

}  // namespace

namespace {

// Lookups are served from a copy of the stored rows: it must follow every save and belong to
// one root only.
TEST(ZQStrategyStore, LookupsFollowSavesAndTheCurrentRoot) {
  const QString firstRoot = Paths::root();
  // Read once while nothing is stored (the defaults answer), then saved, then saved again.
  EXPECT_EQ(values(store().quaryStrategyServerAndLocalWithStrategyMark("RewardDefNum")), QStringList{"10"});
  ASSERT_TRUE(store().saveWithStrategies({strategy("RewardDefNum", 7, "20")}, 7));
  EXPECT_EQ(values(store().quaryStrategyServerAndLocalWithStrategyMark("RewardDefNum")), QStringList{"20"});
  ASSERT_TRUE(store().saveWithStrategies({strategy("RewardNum", 7, "1,2,3,4,5")}, 7));
  EXPECT_TRUE(store().quaryStrategyWithStrategyMark("RewardDefNum").isEmpty());
  EXPECT_EQ(values(store().quaryStrategyWithStrategyMark("RewardNum")), QStringList{"1,2,3,4,5"});

  // Another root has its own database: nothing of the first shows there, and the first
  // root's rows come back with it.
  QTemporaryDir other;
  ASSERT_TRUE(other.isValid());
  Paths::setRoot(other.path());
  EXPECT_TRUE(store().quaryStrategyWithStrategyMark("RewardNum").isEmpty());
  ASSERT_TRUE(store().saveWithStrategies({strategy("RewardNum", 7, "9,9,9,9,9")}, 7));
  Paths::setRoot(firstRoot);
  EXPECT_EQ(values(store().quaryStrategyWithStrategyMark("RewardNum")), QStringList{"1,2,3,4,5"});
}

}  // namespace
