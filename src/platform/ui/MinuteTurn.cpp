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
};

struct MinuteTurnState {
  std::map<const QObject*, Listener> listeners;
  std::shared_ptr<Timer> timer;
  std::weak_ptr<Clock> clock;  // the clock the timer was set on
};

MinuteTurnState& minuteTurnState() {
  static MinuteTurnState s;
  return s;
}

void minuteTurnDisarm() {
  MinuteTurnState& s = minuteTurnState();
  if (s.timer) s.timer->invalidate();
  s.timer.reset();
  s.clock.reset();
}

void minuteTurnFired();

// Sets the timer for the next whole minute of the current clock (at least a second away,
// so that a turn just passed is not taken twice).
void minuteTurnArm() {
  MinuteTurnState& s = minuteTurnState();
  minuteTurnDisarm();
  const std::shared_ptr<Clock> clock = Clock::current();
  const qint64 intoMinute = clock->nowMs() % 60000;
  s.clock = clock;
  s.timer = Timer::scheduled(std::clamp<qint64>(60000 - intoMinute, 1000, 60000), false,
                             [](Timer&) { minuteTurnFired(); }, TimerMode::Common);
}

void minuteTurnFired() {
  MinuteTurnState& s = minuteTurnState();
  s.timer.reset();
  // A call may add or remove listeners (a label's new text, a screen that closes).
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> due;
  due.reserve(s.listeners.size());
  for (const auto& [key, l] : s.listeners) due.emplace_back(l.owner, l.fn);
  for (auto& [owner, fn] : due) {
    const auto it = owner ? s.listeners.find(owner.data()) : s.listeners.end();
    if (it != s.listeners.end() && fn) fn();
  }
  if (!s.listeners.empty() && !s.timer) minuteTurnArm();
}

}  // namespace

void MinuteTurn::observe(QObject* owner, std::function<void()> fn) {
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
  // A timer set on a clock that is no longer the process's (a test's clock replaced) would
  // never come.
  if (!s.timer || !s.timer->isValid() || s.clock.lock() != Clock::current()) minuteTurnArm();
}

void MinuteTurn::stopObserving(QObject* owner) {
  MinuteTurnState& s = minuteTurnState();
  const auto it = s.listeners.find(owner);
  if (it == s.listeners.end()) return;
  QObject::disconnect(it->second.gone);
  s.listeners.erase(it);
  if (s.listeners.empty()) minuteTurnDisarm();
}

int MinuteTurn::observerCount() { return int(minuteTurnState().listeners.size()); }

}  // namespace zq::ui
