// Whole-number money: coins from fen at a ratio, and discount factors, cut to the tenth.
#include <gtest/gtest.h>
#include <limits>

#include "base/Money.h"

namespace zq::money {
namespace {

TEST(MoneyTest, CoinsFromFenAreCutToTheTenth) {
  struct Case {
    qint64 fen;
    const char* ratio;
    qint64 tenths;
  };
  const Case cases[] = {
      {57, "10", 57},  // binary floating point gave 5.6
      {2000, "10", 2000}, {25, "10", 25}, {1, "10", 1}, {0, "10", 0},
      {5, "15", 7},       // 0.75 is cut to 0.7
      {19, "0.5", 0},     // 0.095
      {199, "12.5", 248}, // 24.875
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    const auto ratio = parseDecimal(QString::fromLatin1(c.ratio));
    ASSERT_TRUE(ratio);
    EXPECT_EQ(coinTenthsFromFen(c.fen, *ratio), c.tenths);
  }
}

TEST(MoneyTest, FactorsApplyExactly) {
  EXPECT_EQ(applyFactorTenths(90, *parseDecimal("0.7")), 630);  // 62 in binary floating point
  EXPECT_EQ(applyFactorTenths(33, *parseDecimal("0.85")), 280);  // 28.05
  EXPECT_EQ(applyFactorTenths(10, *parseDecimal("1")), 100);
}

TEST(MoneyTest, UnreadableRatiosAreRefused) {
  for (const char* text : {"", " ", "-1", "1e3", "0x10", "1.2.3", "abc", ".", "123456789012345678"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parseDecimal(QString::fromLatin1(text)));
  }
  const auto f = parseDecimal(QStringLiteral(" .5 "));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->num, 5);
  EXPECT_EQ(f->den, 10);
  // Huge amounts saturate rather than wrap.
  EXPECT_GT(coinTenthsFromFen(std::numeric_limits<qint64>::max(), *parseDecimal("99999")), 0);
}

}  // namespace
}  // namespace zq::money
