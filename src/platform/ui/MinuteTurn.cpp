#include "platform/ui/MinuteTurn.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

#include <QPointer>
#include <algorithm>
#include <map>
#include <memory>

namespace zq::ui {

namespace {

struct Listener {
  QPointer<QObject> owner;
  std::function<void()> fn;
  QMetaObject::Connection gone;
  bool seconds = false;
};

struct MinuteTurnState {
  std::map<const QObject*, Listener> listeners;
  int secondsListeners = 0;  // the listeners whose text counts seconds
  std::shared_ptr<Timer> timer;
  std::weak_ptr<Clock> clock;  // the clock the timer was set on
  bool armedForSecond = false;  // the timer is set for the next second, not the next minute
  qint64 minuteSeen = 0;        // the clock's minute the listeners were last called in (or armed in)
  int readings = 0;             // Readings open
  bool secondsNoted = false;    // noteSecondsShown within the innermost Reading
};

MinuteTurnState& minuteTurnState() {
  static MinuteTurnState s;
  return s;
}

qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

void minuteTurnDisarm() {
  MinuteTurnState& s = minuteTurnState();
  if (s.timer) s.timer->invalidate();
  s.timer.reset();
  s.clock.reset();
  s.armedForSecond = false;
}

void minuteTurnFired();

// Sets the timer on the current clock: for the next whole second while a listener counts
// seconds, else for the next whole minute (at least a second away, so that a turn just
// passed does not make the timer fire at once and again).
void minuteTurnArm() {
  MinuteTurnState& s = minuteTurnState();
  minuteTurnDisarm();
  const std::shared_ptr<Clock> clock = Clock::current();
  const qint64 now = clock->nowMs();
  s.clock = clock;
  s.armedForSecond = s.secondsListeners > 0;
  const qint64 delay = s.armedForSecond ? 1000 - (now - floorDiv(now, 1000) * 1000)
                                        : std::clamp<qint64>(60000 - (now - floorDiv(now, 60000) * 60000), 1000, 60000);
  s.timer = Timer::scheduled(delay, false, [](Timer&) { minuteTurnFired(); }, TimerMode::Common);
}

void minuteTurnFired() {
  MinuteTurnState& s = minuteTurnState();
  s.timer.reset();
  const qint64 minute = floorDiv(Clock::current()->nowMs(), 60000);
  const bool minuteTurned = minute != s.minuteSeen;
  s.minuteSeen = minute;
  // A call may add or remove listeners (a label's new text, a screen that closes).
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> due;
  due.reserve(s.listeners.size());
  for (const auto& [key, l] : s.listeners)
    if (minuteTurned || l.seconds) due.emplace_back(l.owner, l.fn);
  for (auto& [owner, fn] : due) {
    const auto it = owner ? s.listeners.find(owner.data()) : s.listeners.end();
    if (it != s.listeners.end() && fn) fn();
  }
  if (!s.listeners.empty() && !s.timer) minuteTurnArm();
}

}  // namespace

void MinuteTurn::observe(QObject* owner, std::function<void()> fn, bool seconds) {
  if (!owner) return;
  MinuteTurnState& s = minuteTurnState();
  auto it = s.listeners.find(owner);
  if (it == s.listeners.end()) {
    Listener l;
    l.owner = owner;
    l.gone = QObject::connect(owner, &QObject::destroyed, [owner] { MinuteTurn::stopObserving(owner); });
    it = s.listeners.emplace(owner, std::move(l)).first;
  }
  it->second.fn = std::move(fn);
  if (it->second.seconds != seconds) s.secondsListeners += seconds ? 1 : -1;
  it->second.seconds = seconds;
  // A timer set on a clock that is no longer the process's (a test's clock replaced) would
  // never come.
  if (!s.timer || !s.timer->isValid() || s.clock.lock() != Clock::current()) {
    s.minuteSeen = floorDiv(Clock::current()->nowMs(), 60000);
    minuteTurnArm();
  } else if (seconds && !s.armedForSecond) {
    // Set for the minute: the seconds shown now would wait for it.
    minuteTurnArm();
  }
}

void MinuteTurn::stopObserving(QObject* owner) {
  MinuteTurnState& s = minuteTurnState();
  const auto it = s.listeners.find(owner);
  if (it == s.listeners.end()) return;
  QObject::disconnect(it->second.gone);
  if (it->second.seconds) --s.secondsListeners;
  s.listeners.erase(it);
  if (s.listeners.empty()) minuteTurnDisarm();
}

int MinuteTurn::observerCount() { return int(minuteTurnState().listeners.size()); }

bool MinuteTurn::countsSeconds() { return minuteTurnState().secondsListeners > 0; }

void MinuteTurn::noteSecondsShown() {
  MinuteTurnState& s = minuteTurnState();
  if (s.readings > 0) s.secondsNoted = true;
}

MinuteTurn::Reading::Reading() {
  MinuteTurnState& s = minuteTurnState();
  m_outer = s.secondsNoted;
  s.secondsNoted = false;
  ++s.readings;
}

MinuteTurn::Reading::~Reading() {
  MinuteTurnState& s = minuteTurnState();
  --s.readings;
  s.secondsNoted = m_outer || s.secondsNoted;
  if (s.readings == 0) s.secondsNoted = false;
}

bool MinuteTurn::Reading::countsSeconds() const { return minuteTurnState().secondsNoted; }

}  // namespace zq::ui
