#pragma once
// Whole UTC days since 1970, for the freshness of cached entries.
#include <QtGlobal>

class QDateTime;

namespace zq {

// Seconds ÷ 86400, truncated toward zero; the local time zone plays no part.
qint64 getDayCountWithInterval(double secondsSince1970);
qint64 getDayCountWithDate(const QDateTime& date);
qint64 getDayCountSince1970();
double intervalWithDayCount(qint64 days);
// True when the entry stored at `storedSeconds` has outlived `lifetimeSeconds`, counted in
// whole UTC days: |day(stored) − day(now)| ≥ lifetime ÷ 86400.
bool validateTime(double storedSeconds, double lifetimeSeconds);

}  // namespace zq
