/*
 * Runs view animations as groups, one for each block or transition. A block sits on g_blocks while
 * its changes run; recordChange turns each property change into a PropertyAnimation on the view
 * and counts it in the group's pending. Closing the block schedules the group's end, on a clock
 * timer in timed mode or in a queue flushed on the main queue in instant mode. finishGroup then
 * clears the view state and runs the callbacks. Drawing code can ask progressAt for the position
 * at a given media time.
 */
#include "platform/ui/Animation.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Render.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QEasingCurve>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace zq::ui {

// Bookkeeping shared by the animations of one block. pending counts those not yet replaced or
// cancelled, finished turns false once one of them is interrupted, and completed makes the ending
// happen once. A timerId of 0 means no timer is set.
struct AnimationGroup {
  Animator::Completion completion;
  std::function<void(const QString&, bool)> didStop;
  QString name;
  int pending = 0;
  bool finished = true;
  bool completed = false;
  qint64 endMs = 0;
  quint64 seq = 0;
  quint64 timerId = 0;
  // Gets one entry per recorded change, so a view can appear several times; a view deleted
  // meanwhile reads as null.
  std::vector<QPointer<View>> views;
};


namespace {

struct BlockContext {
  double durationMs = 0;
  double delayMs = 0;
  AnimationOptions options;
  std::shared_ptr<AnimationGroup> group;
  bool disabled = false;
};

Animator::Mode g_mode = Animator::Mode::Timed;
// Innermost block last. Changes and the setAnimation calls act on the back entry, so blocks can
// nest.
std::vector<BlockContext> g_blocks;
std::set<AnimationGroup*> g_active;
std::vector<std::shared_ptr<AnimationGroup>> g_instantQueue;
bool g_instantFlushScheduled = false;
quint64 g_seq = 0;

qint64 nowMs() { return Clock::current()->mediaTimeMs(); }

// Ends a group once. Its animations are taken off the views before the callbacks run, so a
// callback sees views without them and can start new ones. Entries are matched by group because a
// newer group may be running on the same view.
void finishGroup(const std::shared_ptr<AnimationGroup>& g) {
  if (g->completed) return;
  g->completed = true;
  g_active.erase(g.get());
  if (g->timerId) Clock::current()->cancel(g->timerId);
  for (const auto& v : g->views) {
    if (!v) continue;
    auto& running = v->animationState().running;
    std::erase_if(running, [&](const auto& e) { return e.second.group == g; });
    if (auto& tr = v->animationState().transition; tr && tr->timing.group == g) tr.reset();
    v->setNeedsDisplay();
  }
  if (g->completion) g->completion(g->finished);
  if (g->didStop) g->didStop(g->name, g->finished);
}

void flushInstant() {
  g_instantFlushScheduled = false;
  // Taken out before finishing, since a completion may queue further groups. Those land in the
  // emptied queue and, with the flag already cleared, schedule a flush of their own.
  auto queue = std::move(g_instantQueue);
  g_instantQueue.clear();
  // Keeps the completion order of timed mode: a 0.1 s animation started after a 0.3 s one still
  // completes first. Equal end times fall back to creation order.
  std::stable_sort(queue.begin(), queue.end(), [](const auto& a, const auto& b) {
    if (a->endMs != b->endMs) return a->endMs < b->endMs;
    return a->seq < b->seq;
  });
  for (const auto& g : queue) finishGroup(g);
}

// Arranges for `g` to end: at its end time on the clock, or at the next turn.
void scheduleEnd(const std::shared_ptr<AnimationGroup>& g, bool atNextTurn) {
  if (g_mode == Animator::Mode::Instant || atNextTurn) {
    g_instantQueue.push_back(g);
    if (!g_instantFlushScheduled) {
      g_instantFlushScheduled = true;
      dispatchMain(flushInstant);
    }
    return;
  }
  const qint64 delay = std::max<qint64>(0, g->endMs - nowMs());
  // Held weakly, so the timer does not keep the group alive; the view's running entries or
  // transition do that.
  std::weak_ptr<AnimationGroup> weak = g;
  g->timerId = Clock::current()->schedule(delay, [weak] {
    if (auto g = weak.lock()) {
      g->timerId = 0;
      finishGroup(g);
    }
  });
}

// One animation of `g` was replaced by a newer one: the group ends with finished = NO
// once nothing of it runs.
void interrupt(const std::shared_ptr<AnimationGroup>& g) {
  // With two animations in a group, replacing one takes pending from 2 to 1 and the other plays
  // on, though the group will report false. Replacing the second brings it to 0 and the end moves
  // up to the next turn.
  g->finished = false;
  if (--g->pending > 0 || g->completed) return;
  g->endMs = nowMs();  // it ends now, so it completes before later-ending ones
  if (g->timerId) {
    Clock::current()->cancel(g->timerId);
    g->timerId = 0;
  }
  // Removes an entry already waiting in the queue, so the group is not listed twice.
  std::erase(g_instantQueue, g);
  scheduleEnd(g, true);
}

std::shared_ptr<AnimationGroup> newGroup(Animator::Completion completion) {
  auto g = std::make_shared<AnimationGroup>();
  g->completion = std::move(completion);
  g->seq = ++g_seq;
  return g;
}

void closeBlock(BlockContext& ctx) {
  auto& g = ctx.group;
  if (g->pending == 0) {
    // Nothing moved: the completion still comes, on the next turn.
    scheduleEnd(g, true);
    return;
  }
  g_active.insert(g.get());
  scheduleEnd(g, false);
}

// repeatCount holds the extra cycles: 0 plays once, 1.5 plays two and a half times.
double cycleCount(const AnimationOptions& o) { return 1 + std::max(0.0, o.repeatCount); }

}  // namespace

AnimationOptions AnimationOptions::fromCurveBits(unsigned bits) {
  AnimationOptions o;
  // The curve sits in bits 16 to 19: 0x20000 gives 2, EaseOut, and 0x70000 gives 7, which takes
  // the default branch to Keyboard.
  const unsigned curve = (bits >> 16) & 0xF;
  switch (curve) {
    case 0: o.curve = AnimationCurve::EaseInOut; break;
    case 1: o.curve = AnimationCurve::EaseIn; break;
    case 2: o.curve = AnimationCurve::EaseOut; break;
    case 3: o.curve = AnimationCurve::Linear; break;
    default: o.curve = AnimationCurve::Keyboard; break;
  }
  return o;
}

double applyCurve(AnimationCurve curve, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // A cubic from (0, 0) to (1, 1) with the two given control points.
  auto bezier = [t](double x1, double y1, double x2, double y2) {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return c.valueForProgress(t);
  };
  switch (curve) {
    case AnimationCurve::Linear: return t;
    case AnimationCurve::EaseIn: return bezier(0.42, 0, 1, 1);
    case AnimationCurve::EaseOut: return bezier(0, 0, 0.58, 1);
    case AnimationCurve::EaseInOut: return bezier(0.42, 0, 0.58, 1);
    case AnimationCurve::Keyboard: return bezier(0.1, 0.76, 0.25, 1);
  }
  return t;
}

double PropertyAnimation::progressAt(qint64 now) const {
  if (durationMs <= 0) return 1;
  double t = double(now - beginMs) / durationMs;
  if (t <= 0) return 0;
  // An autoreversing cycle lasts two durations, there and back. With 200 ms and no repeat, 300 ms
  // gives t = 1.5, folded to 0.5 on the way back, and from 400 ms on the result is 0, the starting
  // value.
  const double cycles = cycleCount(options) * (options.autoreverse ? 2 : 1);
  if (t >= cycles) return options.autoreverse ? 0 : 1;
  double phase = std::fmod(t, options.autoreverse ? 2.0 : 1.0);
  if (options.autoreverse && phase > 1) phase = 2 - phase;
  if (options.springDamping > 0) {
    // A damped spring that settles by the end of the duration.
    const double z = std::clamp(options.springDamping, 0.05, 1.0);
    // Dividing by z holds the decay rate z * w at 10 whatever the damping, so the swing has shrunk
    // to about e^-10 by the end. Lower damping raises the frequency: at 0.5 the value overshoots
    // to about 1.16 before settling. At 1 the critical form is needed, because wd would be 0 and
    // is a divisor below.
    const double w = 10.0 / z;
    const double x = phase;
    if (z >= 1) return 1 - (1 + w * x) * std::exp(-w * x);
    const double wd = w * std::sqrt(1 - z * z);
    return 1 - std::exp(-z * w * x) * (std::cos(wd * x) + (z * w / wd) * std::sin(wd * x));
  }
  return applyCurve(options.curve, phase);
}

qint64 PropertyAnimation::endMs() const {
  // 200 ms with repeatCount 1 and autoreverse ends 800 ms after beginMs; ceil keeps a fractional
  // end from being cut short.
  return beginMs + qint64(std::ceil(durationMs * cycleCount(options) * (options.autoreverse ? 2 : 1)));
}

Animator::Mode Animator::mode() { return g_mode; }
void Animator::setMode(Mode mode) { g_mode = mode; }

void Animator::animate(double duration, double delay, const AnimationOptions& options,
                       const std::function<void()>& changes, Completion completion) {
  BlockContext ctx;
  ctx.durationMs = duration * 1000;
  ctx.delayMs = delay * 1000;
  ctx.options = options;
  ctx.group = newGroup(std::move(completion));
  ctx.group->endMs = nowMs() + qint64(ctx.delayMs + ctx.durationMs * cycleCount(options) * (options.autoreverse ? 2 : 1));
  g_blocks.push_back(ctx);
  if (changes) changes();
  // Read back from the stack, not from ctx, because a setAnimation call made inside changes edits
  // the stacked copy.
  BlockContext done = g_blocks.back();
  g_blocks.pop_back();
  closeBlock(done);
}

void Animator::animate(double duration, const std::function<void()>& changes, Completion completion) {
  animate(duration, 0, AnimationOptions(), changes, std::move(completion));
}

// The disabled block hides any outer one, so recordChange snaps the properties. Its group is
// dropped without being closed. Unlike in animate, changes must not be empty, as it is called
// unchecked.
void Animator::performWithoutAnimation(const std::function<void()>& changes) {
  BlockContext ctx;
  ctx.disabled = true;
  ctx.group = newGroup({});
  g_blocks.push_back(ctx);
  changes();
  g_blocks.pop_back();
}

// Leaves a block open until commitAnimations, so the two calls must pair up; changes made in
// between are animated over 200 ms unless a duration is set.
void Animator::beginAnimations(const QString& name) {
  BlockContext ctx;
  ctx.durationMs = 200;
  ctx.group = newGroup({});
  ctx.group->name = name;
  g_blocks.push_back(ctx);
}

namespace {
BlockContext* openNamedBlock() { return g_blocks.empty() ? nullptr : &g_blocks.back(); }
void refreshEnd(BlockContext& c) {
  c.group->endMs = nowMs() + qint64(c.delayMs + c.durationMs * cycleCount(c.options) * (c.options.autoreverse ? 2 : 1));
}
}  // namespace

// Applies to changes recorded after this call, since recordChange copies the duration, delay and
// options at that moment. The setters below share this rule and do nothing without an open block.
void Animator::setAnimationDuration(double seconds) {
  if (auto* c = openNamedBlock()) {
    c->durationMs = seconds * 1000;
    refreshEnd(*c);
  }
}
void Animator::setAnimationDelay(double seconds) {
  if (auto* c = openNamedBlock()) {
    c->delayMs = seconds * 1000;
    refreshEnd(*c);
  }
}
void Animator::setAnimationCurve(AnimationCurve curve) {
  if (auto* c = openNamedBlock()) c->options.curve = curve;
}
void Animator::setAnimationRepeatCount(double count) {
  if (auto* c = openNamedBlock()) {
    // The argument counts total plays while the option stores extra ones: 3 becomes 2, and both 0
    // and 1 become 0.
    c->options.repeatCount = std::max(0.0, count - 1);
    refreshEnd(*c);
  }
}
void Animator::setAnimationRepeatAutoreverses(bool on) {
  if (auto* c = openNamedBlock()) {
    c->options.autoreverse = on;
    refreshEnd(*c);
  }
}
void Animator::setAnimationBeginsFromCurrentState(bool on) {
  if (auto* c = openNamedBlock()) c->options.beginFromCurrentState = on;
}
void Animator::setAnimationDidStop(std::function<void(const QString&, bool)> fn) {
  if (auto* c = openNamedBlock()) c->group->didStop = std::move(fn);
}

void Animator::commitAnimations() {
  if (g_blocks.empty()) return;
  BlockContext done = g_blocks.back();
  g_blocks.pop_back();
  closeBlock(done);
}

void Animator::transition(View* view, double duration, TransitionKind kind, const std::function<void()>& changes,
                          Completion completion) {
  auto g = newGroup(std::move(completion));
  g->endMs = nowMs() + qint64(duration * 1000);
  if (view && duration > 0 && kind != TransitionKind::None && g_mode == Mode::Timed) {
    auto tr = std::make_shared<TransitionState>();
    // The old look has to be rendered before changes runs, or the snapshot would already show the
    // new content.
    tr->before = renderView(view, Device::profile().scale, false);
    tr->beforeRect = view->bounds();
    tr->kind = kind;
    tr->timing.beginMs = nowMs();
    tr->timing.durationMs = duration * 1000;
    tr->timing.options.curve = AnimationCurve::EaseInOut;
    tr->timing.group = g;
    auto& st = view->animationState();
    if (st.transition && st.transition->timing.group) interrupt(st.transition->timing.group);
    st.transition = tr;
    g->pending = 1;
    g->views.push_back(view);
  }
  // Run without animation, so the view takes its new content at once beneath the fading snapshot.
  if (changes) performWithoutAnimation(changes);
  if (g->pending == 0) {
    scheduleEnd(g, true);
    return;
  }
  g_active.insert(g.get());
  scheduleEnd(g, false);
}

bool Animator::inAnimationBlock() { return !g_blocks.empty() && !g_blocks.back().disabled; }

bool Animator::hasRunningAnimations() { return !g_active.empty() || activeLayerAnimationCount() > 0; }

void Animator::recordChange(View* view, const QString& key, const QVariant& from, const QVariant& to) {
  auto& running = view->animationState().running;
  if (g_blocks.empty() || g_blocks.back().disabled || g_blocks.back().durationMs <= 0) {
    // A change without animation ends a running one on that property (it snaps).
    auto it = running.find(key);
    if (it != running.end()) {
      // This copy keeps the group alive once its entry is erased, so interrupt can still deliver
      // the completion.
      auto old = it->second.group;
      running.erase(it);
      interrupt(old);
    }
    return;
  }
  BlockContext& ctx = g_blocks.back();
  auto it = running.find(key);
  QVariant start = from;
  if (it != running.end()) {
    if (it->second.group == ctx.group) {
      // Set twice in one block: one animation, to the last value.
      it->second.to = to;
      return;
    }
    auto old = it->second.group;
    running.erase(it);
    interrupt(old);
  }
  PropertyAnimation a;
  a.from = start;
  a.to = to;
  // The delay is part of the start time; progressAt returns 0 until then, which holds the old
  // value in the presentation.
  a.beginMs = nowMs() + qint64(ctx.delayMs);
  a.durationMs = ctx.durationMs;
  a.options = ctx.options;
  a.group = ctx.group;
  running[key] = a;
  // Balanced by the decrement in interrupt; a group still at 0 when its block closes ends on the
  // next turn.
  ctx.group->pending++;
  ctx.group->views.push_back(view);
}

// Detaches the animations first and then interrupts their groups. A group that also moves other
// views stays alive until those end, but reports finished = false.
void Animator::cancelAll(View* view) {
  auto& st = view->animationState();
  auto running = std::move(st.running);
  st.running.clear();
  for (auto& [key, a] : running) interrupt(a.group);
  if (st.transition) {
    auto g = st.transition->timing.group;
    st.transition.reset();
    if (g) interrupt(g);
  }
}

void Animator::tick() {
  // Asks for a redraw and no more; groups end through their clock timers or the instant flush.
  Window::requestDisplay();
}

}  // namespace zq::ui
