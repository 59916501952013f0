#include "platform/ui/FirstFrame.h"

#include "platform/foundation/Dispatch.h"

#include <QList>
#include <utility>

namespace zq::ui::FirstFrame {

namespace {
struct State {
  bool shown = false;
  QList<std::function<void()>> queued;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void whenShown(std::function<void()> work) {
  if (!work) return;
  State& s = state();
  if (s.shown)
    dispatchMain(std::move(work));
  else
    s.queued.append(std::move(work));
}

void markShown() {
  State& s = state();
  if (s.shown) return;
  s.shown = true;
  // Each piece runs in its own turn, so input that arrives meanwhile is not held up by
  // the whole queue.
  for (auto& work : std::exchange(s.queued, {})) dispatchMain(std::move(work));
}

bool isShown() { return state().shown; }

void resetForTesting() {
  State& s = state();
  s.shown = false;
  s.queued.clear();
}

}  // namespace zq::ui::FirstFrame
