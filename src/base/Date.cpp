/*
 * Turns seconds since 1970 into display texts and date texts back into seconds. Formatting goes
 * through localMoment, which places a moment in the device's zone, and parsing uses that same
 * zone, so both directions agree. The forms that depend on the present compare with nowSeconds,
 * and the relative form hands moments that are too old for it to dayText.
 */
#include "base/Date.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/ui/MinuteTurn.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace zq {

namespace {

const QLocale& chineseLocale() {
  static const QLocale locale(QLocale::Chinese, QLocale::China);
  return locale;
}

// The moment in the device's zone (the phone's, not the process's).
QDateTime localMoment(double secondsSince1970) {
  return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(secondsSince1970 * 1000.0)), Device::timeZone());
}

double nowSeconds() { return Clock::current()->nowSeconds(); }

// Both years are taken in the device's zone. With the present in 2024, 5 March 2024 gives "3月5日"
// and 5 March 2023 gives "2023-3-5", or "3月5日" when the year is hidden.
QString dayText(double secondsSince1970, bool hideYear) {
  const QDateTime moment = localMoment(secondsSince1970);
  const QString year = chineseLocale().toString(moment, QStringLiteral("yyyy"));
  const QString currentYear = chineseLocale().toString(localMoment(nowSeconds()), QStringLiteral("yyyy"));
  // Comparing as text works because four-digit years sort like numbers. It comes before the
  // hideYear test, so old moments stay empty even then.
  if (year < QLatin1String("2000")) return QString(QLatin1String(""));
  if (year.toInt() >= currentYear.toInt() || hideYear) {
    return chineseLocale().toString(moment, QStringLiteral("M月d日"));
  }
  return chineseLocale().toString(moment, QStringLiteral("yyyy-M-d"));
}

}  // namespace

QString formatSecondsToString(double seconds) {
  const qint64 s = static_cast<qint64>(std::trunc(seconds));
  // Fractions are dropped and both parts padded to two digits: 65.9 gives "01:05".
  return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString formatSecondsToDate(double secondsSince1970, bool hideYear) { return dayText(secondsSince1970, hideYear); }

QString formatSecondsToStringWithformat(const QString& pattern, double secondsSince1970) {
  return chineseLocale().toString(localMoment(secondsSince1970), pattern);
}

void appendDateTimeText(QString& out, double secondsSince1970) {
  const QDateTime moment = localMoment(secondsSince1970);
  const QDate day = moment.date();
  // Years of other than four digits (and a moment that is none) as the locale writes them.
  if (!moment.isValid() || day.year() < 1000 || day.year() > 9999) {
    out += formatSecondsToStringWithformat(QStringLiteral("yyyy-MM-dd HH:mm:ss"), secondsSince1970);
    return;
  }
  const QTime time = moment.time();
  // Exactly the 19 characters of the pattern, with no terminator, which is why the length is
  // passed along at the end.
  char text[19];
  // Writes two digits and needs a value from 0 to 99. The year check above ensures this for both
  // halves of the year: 2024 is written as 20 and 24.
  const auto two = [&text](int at, int value) {
    text[at] = char('0' + value / 10);
    text[at + 1] = char('0' + value % 10);
  };
  two(0, day.year() / 100);
  two(2, day.year() % 100);
  text[4] = '-';
  two(5, day.month());
  text[7] = '-';
  two(8, day.day());
  text[10] = ' ';
  two(11, time.hour());
  text[13] = ':';
  two(14, time.minute());
  text[16] = ':';
  two(17, time.second());
  out += QLatin1String(text, sizeof text);
}

double formatStringToSecondsWithformat(const QString& text, const QString& pattern) {
  // fromString reads the text in the process's zone; only its date and time fields are kept and
  // attached to the device's zone below.
  QDateTime moment = QDateTime::fromString(text, pattern);
  if (!moment.isValid()) return 0;
  // The text is a wall time of the device's zone.
  moment = QDateTime(moment.date(), moment.time(), Device::timeZone());
  // Attaching the zone can fail on its own, for instance with an invalid zone, so validity is
  // tested again.
  if (!moment.isValid()) return 0;
  return static_cast<double>(moment.toMSecsSinceEpoch()) / 1000.0;
}

QString autoBeforeTimeStringFormatFromSeconds(double secondsSince1970, bool hideYear) {
  // The age in seconds: positive for the past, negative for moments ahead of the clock.
  const double d = nowSeconds() - secondsSince1970;
  // Never less than 1, because the limits below lie a little under a full unit: at 3540 s the text
  // changes to hours although 3540 / 3600 floors to 0, and it reads "1小时前".
  const auto count = [d](double unit) {
    return QString::number(std::max<qint64>(1, static_cast<qint64>(std::floor(d / unit))));
  };
  // Within a minute of now the text moves before the minute turns (a moment up to a
  // minute ahead, a clock set a little apart, comes to "1秒前" within it).
  if (d > -60 && d < 60) ui::MinuteTurn::noteSecondsShown();
  if (!(d >= 1)) return QStringLiteral("刚刚");  // also NaN and every future moment
  if (d < 60) return QString::number(static_cast<qint64>(std::floor(d))) + QStringLiteral("秒前");
  // The limit is 59 minutes, so the highest text here is "58分钟前".
  if (d < 3540) return count(60) + QStringLiteral("分钟前");
  // 84960 s is 23.6 hours, so this reaches "23小时前"; from there on the next line gives "1天前".
  if (d < 84960) return count(3600) + QStringLiteral("小时前");
  // 254880 s is 2.95 days, so the count stops at 2 and older moments get a day text.
  if (d < 254880) return count(86400) + QStringLiteral("天前");
  return dayText(secondsSince1970, hideYear);
}

QString autoBeforeTimeStringFormatFromDateString(const QString& dateText) {
  // Unreadable text comes back as 0, a moment around the start of 1970. With a present-day clock
  // that falls through to dayText, which gives "".
  return autoBeforeTimeStringFormatFromSeconds(
      formatStringToSecondsWithformat(dateText, QStringLiteral("yyyy-MM-dd HH:mm:ss")), false);
}

QString autoMonthAndDayStringFormatFromSeconds(double secondsSince1970) {
  const QDateTime moment = localMoment(secondsSince1970);
  const QDateTime now = localMoment(nowSeconds());
  // Compares calendar days in the device's zone and not a span of 24 hours: at 00:05, a moment ten
  // minutes earlier is no longer today.
  if (moment.date() == now.date()) {
    return QStringLiteral("今天 ") + chineseLocale().toString(moment, QStringLiteral("HH:mm"));
  }
  if (moment.date().year() == now.date().year()) {
    return chineseLocale().toString(moment, QStringLiteral("MM-dd HH:mm"));
  }
  return chineseLocale().toString(moment, QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString formatStringWithInterval(double seconds) {
  // Negative durations read as none.
  const qint64 t = std::max<qint64>(0, static_cast<qint64>(std::trunc(seconds)));
  const qint64 days = t / 86400;
  const qint64 hours = t % 86400 / 3600;
  const qint64 minutes = t % 3600 / 60;
  const qint64 secs = t % 60;
  if (days >= 1) {
    // Rounds up from 11 h 30 min: 127800 s is 1 day, 11 hours and 30 minutes and gives "2天".
    const bool roundUp = hours >= 12 || (hours == 11 && minutes >= 30);
    return QString::number(days + (roundUp ? 1 : 0)) + QStringLiteral("天");
  }
  // The unit is chosen before rounding, so 84600 s (23 h 30 min) gives "24小时" and not "1天".
  if (hours >= 1) return QString::number(hours + (minutes >= 30 ? 1 : 0)) + QStringLiteral("小时");
  // In the same way 3570 s gives "60分钟", and anything under 30 s gives "0分钟".
  return QString::number(minutes + (secs >= 30 ? 1 : 0)) + QStringLiteral("分钟");
}

}  // namespace zq
