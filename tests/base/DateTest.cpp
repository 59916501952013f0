// Relative-time, day and duration texts, date texts and whole-day freshness, on a virtual
// clock, shown in the device's time zone (UTC+8) while the process runs in UTC.
#include "base/Compare.h"
#include "base/Converter.h"
#include "base/Date.h"
#include "base/NSDate.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <time.h>

namespace {

// 2026-06-15 12:00:00 in UTC+8.
constexpr double kNow = 1781496000.0;

QDateTime utc(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC); }
// Whole seconds since the epoch, as a double because the functions under test take one;
// milliseconds are dropped.
double secs(const QDateTime& dt) { return static_cast<double>(dt.toSecsSinceEpoch()); }

// The process's own zone for a scope.
class ScopedProcessZone {
 public:
  // The old value is read in the initialiser, before it is overwritten. The C library keeps its
  // own copy of the zone, so tzset must follow each change of TZ.
  explicit ScopedProcessZone(const char* zone) : m_old(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  // A null value means that TZ was not set at all, so it is removed again rather than set to an
  // empty text. Scopes may nest: an inner one puts back the zone of the outer one.
  ~ScopedProcessZone() {
    if (m_old.isNull()) qunsetenv("TZ");
    else qputenv("TZ", m_old);
    tzset();
  }

 private:
  QByteArray m_old;
};

class DateTest : public testing::Test {
 protected:
  void SetUp() override {
    // The expected texts below are written for UTC+8. If the profile has another zone, this fatal
    // failure in SetUp keeps the test body from running.
    ASSERT_EQ(zq::Device::profile().timeZone, QStringLiteral("Asia/Shanghai"));
    m_clock.clock().setNow(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(kNow), Qt::UTC));
  }
  // A machine's zone is not the phone's: every text the user reads is in the phone's.
  ScopedProcessZone m_zone{"UTC"};
  zq::test::ScopedVirtualClock m_clock;
};

TEST_F(DateTest, RelativeTimeAcrossItsThresholds) {
  // Values are cut, not rounded: 59.9 is still 59 seconds. Hours, days and dates start early, at
  // 59/60 of one hour (3540), of one day (84960) and of three days (254880). So 3540 seconds, or
  // 59 minutes, already reads as one hour. Moments in the future read as "just now".
  const struct {
    double ago;
    const char* text;
  } cases[] = {
      {-100, "刚刚"},      {0.5, "刚刚"},        {1, "1秒前"},         {59.9, "59秒前"},
      {60, "1分钟前"},     {3539, "58分钟前"},   {3540, "1小时前"},    {84959, "23小时前"},
      {84960, "1天前"},    {254879, "2天前"},    {254880, "6月12日"},  {86400 * 100, "3月7日"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zq::autoBeforeTimeStringFormatFromSeconds(kNow - c.ago), QString::fromUtf8(c.text)) << c.ago;
  }
}

TEST_F(DateTest, DayTextByYear) {
  const double y2015 = secs(utc(2015, 3, 7, 2, 0, 0));
  EXPECT_EQ(zq::autoBeforeTimeStringFormatFromSeconds(y2015), QStringLiteral("2015-3-7"));
  // The second argument leaves out the year, even for a moment in another year.
  EXPECT_EQ(zq::autoBeforeTimeStringFormatFromSeconds(y2015, true), QStringLiteral("3月7日"));
  EXPECT_EQ(zq::formatSecondsToDate(y2015, false), QStringLiteral("2015-3-7"));
  // 1999-12-31 20:00 UTC is already 2000 in UTC+8; an hour earlier in local time is 1999.
  EXPECT_EQ(zq::formatSecondsToDate(secs(utc(1999, 12, 31, 16, 0, 0)), false), QStringLiteral("2000-1-1"));
  // This is 23:00 on the last day of 1999 in UTC+8. Moments before 2000 give an empty text,
  // whichever way the flag is set.
  EXPECT_EQ(zq::formatSecondsToDate(secs(utc(1999, 12, 31, 15, 0, 0)), false), QString(""));
  EXPECT_EQ(zq::formatSecondsToDate(secs(utc(1999, 12, 31, 15, 0, 0)), true), QString(""));
  // A later year is shown without its number, unlike an earlier one such as 2015.
  EXPECT_EQ(zq::formatSecondsToDate(secs(utc(2027, 2, 1, 0, 0, 0)), false), QStringLiteral("2月1日"));
}

TEST_F(DateTest, ListEntryDateAndTime) {
  // The day and the year are compared in UTC+8. The second moment is 23:59 of the day before, so
  // it shows month and day. The third is the last minute of 2025 there, so it shows the year too.
  // Unlike the day texts above, these pad with zeros.
  const struct {
    QDateTime moment;
    const char* text;
  } cases[] = {
      {utc(2026, 6, 14, 16, 30, 0), "今天 00:30"},  // the local day began at 16:00 UTC
      {utc(2026, 6, 14, 15, 59, 0), "06-14 23:59"},
      {utc(2025, 12, 31, 15, 59, 0), "2025-12-31 23:59"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zq::autoMonthAndDayStringFormatFromSeconds(secs(c.moment)), QString::fromUtf8(c.text));
  }
}

TEST_F(DateTest, DurationsAndPositions) {
  // Only the largest unit is shown, rounded half up, and rounding carries upward: 11 h 30 min
  // becomes 12 hours, which turns one day into two. Seconds do not carry into a text in hours: 1 h
  // 29 min 59 s stays at one hour. Below an hour they do count, so 45 seconds give one minute and
  // 29.9 give none.
  const struct {
    double seconds;
    const char* text;
  } durations[] = {
      {86400 + 11 * 3600 + 29 * 60, "1天"}, {86400 + 11 * 3600 + 30 * 60, "2天"}, {86400 + 12 * 3600, "2天"},
      {2 * 3600 + 30 * 60, "3小时"},        {3600 + 29 * 60 + 59, "1小时"},       {45, "1分钟"},
      {29.9, "0分钟"},                      {0, "0分钟"},
  };
  for (const auto& c : durations) EXPECT_EQ(zq::formatStringWithInterval(c.seconds), QString::fromUtf8(c.text)) << c.seconds;

  // Fractions are cut, and minutes run on past 59 instead of turning into hours: 4503 is 75 * 60 +
  // 3.
  EXPECT_EQ(zq::formatSecondsToString(59.9), QStringLiteral("00:59"));
  EXPECT_EQ(zq::formatSecondsToString(4503), QStringLiteral("75:03"));
  EXPECT_EQ(zq::formatSecondsToString(0), QStringLiteral("00:00"));
}

// The date-time text written digit by digit is the locale's, for moments of four-digit
// years (fractions, before 1970, the turn of a year) and for those outside them.
TEST_F(DateTest, AppendedDateTimeTextIsTheLocalesText) {
  const QString pattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");
  // The edges matter here: -1 falls before the epoch, and 16:00 UTC on 31 December is the first
  // second of 2026 in UTC+8. 253402300799.5 still belongs to 9999 in UTC but is already in the
  // year 10000 on the device.
  const double moments[] = {kNow,        0,          -1,           0.999,          1425168000.75, secs(utc(2025, 12, 31, 16, 0, 0)),
                            -1.9e10,     2.6e11,     -62135596800, 253402300799.5, 1e13};
  for (const double t : moments) {
    // The text starts out non-empty to show that the function appends and does not overwrite.
    QString text = QStringLiteral("at ");
    zq::appendDateTimeText(text, t);
    EXPECT_EQ(text, QStringLiteral("at ") + zq::formatSecondsToStringWithformat(pattern, t)) << t;
  }
}

TEST_F(DateTest, DateTextsInLocalTime) {
  const QString pattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(zq::formatStringToSecondsWithformat(QStringLiteral("2026-06-15 12:00:00"), pattern), kNow);
  // A text that does not fit the pattern gives 0, the same number as the epoch itself, whereas
  // dateFromString below returns an empty optional.
  EXPECT_EQ(zq::formatStringToSecondsWithformat(QStringLiteral("15/06/2026"), pattern), 0);
  EXPECT_EQ(zq::formatSecondsToStringWithformat(pattern, kNow), QStringLiteral("2026-06-15 12:00:00"));
  EXPECT_EQ(zq::autoBeforeTimeStringFormatFromDateString(QStringLiteral("2026-06-15 11:57:00")), QStringLiteral("3分钟前"));
  // 消费记录's 13:40 UTC is 21:40 on the phone, as its status bar says.
  EXPECT_EQ(zq::formatSecondsToStringWithformat(QStringLiteral("HH:mm"), secs(utc(2026, 12, 31, 13, 40, 0))),
            QStringLiteral("21:40"));

  // The bookshelf's stored date texts are written and read in the process's zone.
  ScopedProcessZone phoneZone("Asia/Shanghai");
  // These functions follow the process's zone, so the scope above is needed: under the fixture's
  // UTC the first text would read 04:00:00. Unit 1 stops at the day.
  EXPECT_EQ(zq::stringForNowDate(), QStringLiteral("2026-06-15 12:00:00"));
  EXPECT_EQ(zq::stringForNowDateWithUnit(1), QStringLiteral("2026-06-15"));
  EXPECT_EQ(zq::stringForDate(utc(2026, 1, 1, 0, 0, 0)), QStringLiteral("2026-01-01 08:00:00"));

  // The comparison is strict, so equal moments are not later. A text that cannot be read makes the
  // answer false.
  EXPECT_TRUE(zq::isStringDateLaterThanString(QStringLiteral("2026-06-15 12:00:01"), QStringLiteral("2026-06-15 12:00:00")));
  EXPECT_FALSE(zq::isStringDateLaterThanString(QStringLiteral("2026-06-15 12:00:00"), QStringLiteral("2026-06-15 12:00:00")));
  EXPECT_FALSE(zq::isStringDateLaterThanString(QStringLiteral("2026-06-15 12:00:01"), QStringLiteral("yesterday")));

  const std::optional<QDateTime> date = zq::dateFromString(QStringLiteral("2026-06-15 12:00:00"));
  ASSERT_TRUE(date.has_value());
  EXPECT_EQ(date->toSecsSinceEpoch(), static_cast<qint64>(kNow));
  EXPECT_FALSE(zq::dateFromString(QStringLiteral("2026-13-01 00:00:00")).has_value());
  EXPECT_TRUE(zq::isLaterThanDate(*date, date->addSecs(-1)));
  EXPECT_FALSE(zq::isLaterThanDate(*date, *date));
  // An invalid date on the other side gives false as well.
  EXPECT_FALSE(zq::isLaterThanDate(*date, QDateTime()));
}

TEST_F(DateTest, FreshnessByWholeUtcDays) {
  EXPECT_EQ(zq::getDayCountWithInterval(86399.9), 0);
  EXPECT_EQ(zq::getDayCountWithInterval(86400), 1);
  EXPECT_EQ(zq::getDayCountWithInterval(-1), 0);
  // Days are counted in UTC: this moment is already 4 January in UTC+8, which would give 3.
  EXPECT_EQ(zq::getDayCountWithDate(utc(1970, 1, 3, 23, 0, 0)), 2);
  EXPECT_EQ(zq::intervalWithDayCount(3), 259200.0);

  const QDateTime midnight = utc(2026, 6, 16, 0, 0, 0);
  // The stamp is the last second of a UTC day. What counts is how many UTC midnights lie between
  // stamp and clock, not the seconds elapsed: one second later, at midnight, a whole day has
  // passed. For two days the answer stays false through the whole of the next day and turns true
  // at the second midnight.
  const double stored = secs(midnight) - 1;
  m_clock->setNow(midnight.addSecs(-1));
  EXPECT_FALSE(zq::validateTime(stored, 86400));
  // An interval of zero days is reached at once, even within the same day.
  EXPECT_TRUE(zq::validateTime(stored, 0));
  m_clock->setNow(midnight);
  EXPECT_TRUE(zq::validateTime(stored, 86400));
  EXPECT_FALSE(zq::validateTime(stored, 172800));
  m_clock->setNow(midnight.addSecs(86399));
  EXPECT_FALSE(zq::validateTime(stored, 172800));
  m_clock->setNow(midnight.addSecs(86400));
  EXPECT_TRUE(zq::validateTime(stored, 172800));
  // The stamp is now three days ahead of the clock, and the result is still true.
  EXPECT_TRUE(zq::validateTime(stored + 5 * 86400, 172800));  // a stamp in the future counts too
}

}  // namespace
