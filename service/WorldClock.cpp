#include "WorldClock.h"

#include <QTimeZone>
#include <atomic>

namespace zqs {

namespace {
constexpr int kWorldSecondsAheadOfUtc = 8 * 3600;
std::atomic<qint64> s_shiftMSecs{0};  // added to the machine's clock

QTimeZone worldZone() { return QTimeZone(kWorldSecondsAheadOfUtc); }
}  // namespace

qint64 worldNowMSecs() { return QDateTime::currentMSecsSinceEpoch() + s_shiftMSecs.load(); }

QDateTime worldNow() { return QDateTime::fromMSecsSinceEpoch(worldNowMSecs(), worldZone()); }

QDate worldToday() { return worldNow().date(); }

QString worldDateText(const QDateTime& moment) {
  return moment.toTimeZone(worldZone()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime worldDateTime(const QDate& date, const QTime& time) { return QDateTime(date, time, worldZone()); }

void startWorldClockAt(const QDateTime& moment) {
  s_shiftMSecs.store(moment.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch());
}

}  // namespace zqs
