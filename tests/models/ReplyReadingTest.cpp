// The value readings shared by the reply parsers.
#include "Json.h"
#include "models/ReplyReading.h"
#include "platform/foundation/Clock.h"
#include "support/TestSupport.h"
#include "platform/foundation/Device.h"

#include <QDateTime>
#include <gtest/gtest.h>

using zq::test::json;
namespace rd = zq::read;

namespace {

const QLatin1String kV("v");

QJsonObject with(const char* valueJson) {
  QJsonObject o;
  o.insert(kV, json(valueJson));
  return o;
}

TEST(ReplyReadingTest, IntegerReadingsOfEveryKind) {
  struct Case {
    const char* value;
    qint64 int32;
    qint64 int64;
  };
  const Case cases[] = {
      {"4294967297", 1, 4294967297LL},  // ids above 2^32 survive only the 64-bit reading
      {"2147483648", -2147483648LL, 2147483648LL},
      {"9007199254740993", 1, 9007199254740993LL},
      {"12.9", 12, 12},
      {"-7.5", -7, -7},
      {"\"123abc\"", 123, 123},
      {"\"4294967297\"", 2147483647, 4294967297LL},
      {"\"abc\"", 0, 0},
      {"null", 0, 0},
      {"{}", 0, 0},
      {"[3]", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rd::int32(with(c.value), kV), c.int32) << c.value;
    EXPECT_EQ(rd::int64(with(c.value), kV), c.int64) << c.value;
  }
  EXPECT_EQ(rd::int64(QJsonObject(), kV), 0);
  EXPECT_EQ(rd::uint64(with("250"), kV), 250u);
  EXPECT_EQ(rd::realToInt64(with("12.9"), kV), 12);
  EXPECT_EQ(rd::realToInt64(with("\"-3.7\""), kV), -3);
  EXPECT_DOUBLE_EQ(rd::real(with("\"12.5\""), kV), 12.5);
  EXPECT_DOUBLE_EQ(rd::real(with("null"), kV), 0.0);
}

TEST(ReplyReadingTest, TextIsAbsentUnlessAString) {
  EXPECT_EQ(rd::text(with("\"a\""), kV), "a");
  const QString empty = rd::text(with("\"\""), kV);
  EXPECT_FALSE(empty.isNull());
  EXPECT_TRUE(empty.isEmpty());
  for (const char* other : {"null", "12", "{}", "[]", "true"}) {
    EXPECT_TRUE(rd::text(with(other), kV).isNull()) << other;
  }
  EXPECT_TRUE(rd::text(QJsonObject(), kV).isNull());
  EXPECT_EQ(rd::textOrNumber(with("12"), kV), "12");
  EXPECT_EQ(rd::textOrNumber(with("2.5"), kV), "2.5");
  EXPECT_EQ(rd::textOrNumber(with("\"0.75\""), kV), "0.75");
  EXPECT_TRUE(rd::textOrNumber(with("null"), kV).isNull());
}

TEST(ReplyReadingTest, DatesInLocalTimeNowWhenNotText) {
  zq::test::ScopedVirtualClock clock;
  const double now = zq::Clock::current()->nowSeconds();
  const QString pattern = "yyyy-MM-dd HH:mm:ss";
  const double expected =
      double(QDateTime(QDate(2016, 5, 4), QTime(10, 20, 30), zq::Device::timeZone()).toMSecsSinceEpoch()) / 1000.0;
  EXPECT_DOUBLE_EQ(rd::date(with("\"2016-05-04 10:20:30\""), kV, pattern), expected);
  EXPECT_DOUBLE_EQ(rd::date(with("\"May 4 2016\""), kV, pattern), 0.0);
  EXPECT_DOUBLE_EQ(rd::date(with("1462328430"), kV, pattern), now);
  EXPECT_DOUBLE_EQ(rd::date(QJsonObject(), kV, pattern), now);
  EXPECT_DOUBLE_EQ(rd::date(with("\"2016-05-04\""), kV, "yyyy-MM-dd"),
                   double(QDateTime(QDate(2016, 5, 4), QTime(0, 0), zq::Device::timeZone()).toMSecsSinceEpoch()) / 1000.0);
}

}  // namespace
