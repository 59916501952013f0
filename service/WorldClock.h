#pragma once
// The demo world's clock. The world lives in China time (UTC+8), the zone of the phone's
// device profile, whatever the zone of the machine the service runs on: its days (the
// sign-in week, the daily missions, order numbers) turn at midnight there, and the dates
// the replies write as text ("yyyy-MM-dd HH:mm:ss") are read there by the app.
//
// A run may start the clock at a chosen moment (`--now` of the service); it then runs on
// from there at the machine's pace. A thread may hold the clock still for a while
// (WorldMoment): a write is answered at one moment, and replayed at start at the moment it
// was first answered. Thread-safe.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace zqs {

// Now, in the world's zone.
QDateTime worldNow();
qint64 worldNowMSecs();
// The world's calendar day now.
QDate worldToday();
// A moment as the replies write it: "yyyy-MM-dd HH:mm:ss" in the world's zone.
QString worldDateText(const QDateTime& moment);
// The same calendar date and wall time, read in the world's zone.
QDateTime worldDateTime(const QDate& date, const QTime& time);
// From now on the clock reads `moment` plus the time passed since this call.
void startWorldClockAt(const QDateTime& moment);

// While it lives, the clock reads `msecs` (ms since 1970) on the thread that made it.
class WorldMoment {
 public:
  explicit WorldMoment(qint64 msecs);
  ~WorldMoment();
  WorldMoment(const WorldMoment&) = delete;
  WorldMoment& operator=(const WorldMoment&) = delete;

 private:
  qint64 m_previous;
};

}  // namespace zqs
