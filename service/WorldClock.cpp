/*
 * Every reading of the time goes through worldNowMSecs, which prefers the moment held on the
 * calling thread and otherwise adds the process-wide shift to the machine's clock.
 */
#include "WorldClock.h"

#include <QTimeZone>
#include <atomic>
#include <limits>

namespace zqs {

namespace {
constexpr int kWorldSecondsAheadOfUtc = 8 * 3600;
std::atomic<qint64> s_shiftMSecs{0};  // added to the machine's clock
constexpr qint64 kRunning = std::numeric_limits<qint64>::min();
thread_local qint64 t_heldMSecs = kRunning;  // the moment a WorldMoment holds on this thread

QTimeZone worldZone() { return QTimeZone(kWorldSecondsAheadOfUtc); }
}  // namespace

qint64 worldNowMSecs() {
  return t_heldMSecs != kRunning ? t_heldMSecs : QDateTime::currentMSecsSinceEpoch() + s_shiftMSecs.load();
}

QDateTime worldNow() { return QDateTime::fromMSecsSinceEpoch(worldNowMSecs(), worldZone()); }

QDate worldToday() { return worldNow().date(); }

QString worldDateText(const QDateTime& moment) {
  return moment.toTimeZone(worldZone()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime worldDateTime(const QDate& date, const QTime& time) { return QDateTime(date, time, worldZone()); }

void startWorldClockAt(const QDateTime& moment) {
  // Measured from the machine's clock, so a second call replaces the first shift: machine at 1000,
  // moment 5000, shift 4000.
  s_shiftMSecs.store(moment.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch());
}

// The earlier value is saved before being overwritten, so nested moments unwind to the outer one.
WorldMoment::WorldMoment(qint64 msecs) : m_previous(t_heldMSecs) { t_heldMSecs = msecs; }

WorldMoment::~WorldMoment() { t_heldMSecs = m_previous; }

}  // namespace zqs
