/*
 * Reduces moments to day numbers, so that freshness is judged by day boundaries and not by elapsed
 * seconds.
 */
#include "base/Converter.h"

#include "platform/foundation/Clock.h"

#include <QDateTime>
#include <cmath>
#include <cstdlib>

namespace zq {

qint64 getDayCountWithInterval(double secondsSince1970) {
  return static_cast<qint64>(std::trunc(secondsSince1970 / 86400.0));
}

qint64 getDayCountWithDate(const QDateTime& date) {
  return getDayCountWithInterval(static_cast<double>(date.toMSecsSinceEpoch()) / 1000.0);
}

qint64 getDayCountSince1970() { return getDayCountWithInterval(Clock::current()->nowSeconds()); }

double intervalWithDayCount(qint64 days) { return static_cast<double>(days) * 86400.0; }

bool validateTime(double storedSeconds, double lifetimeSeconds) {
  const qint64 a = getDayCountWithInterval(storedSeconds);
  const qint64 b = getDayCountSince1970();
  // With a lifetime of 86400, an entry stored at 86399 (day 0) has expired at 86400 (day 1), one
  // second later. The absolute value treats stored times ahead of the clock alike.
  return static_cast<double>(std::llabs(a - b)) >= lifetimeSeconds / 86400.0;
}

}  // namespace zq
