/*
 * Turns touches into gestures through one state machine. Subclasses measure distance and time and
 * ask for a state; setState grants it, defers it or turns it into Failed, then informs the window,
 * runs the actions and wakes recognisers that wait for this one. Failure requirements link
 * recognisers in both directions, so a deferred result is taken up again once the other has
 * settled. reset returns to Possible for the next gesture, and subclasses extend it to clear their
 * own counts, timers and measurements.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QLineF>
#include <cmath>

namespace zq::ui {

namespace {
double nowSeconds() { return double(Clock::current()->mediaTimeMs()) / 1000.0; }
// The states of a gesture under way. Stopping one of these gives Cancelled, which runs the
// actions, while stopping a Possible one gives a silent Failed.
bool isRecognizing(GestureState s) { return s == GestureState::Began || s == GestureState::Changed; }
}  // namespace

GestureRecognizer::GestureRecognizer(QObject* parent) : QObject(parent) {}

GestureRecognizer::~GestureRecognizer() {
  if (m_view) m_view->removeGestureRecognizer(this);
}

int GestureRecognizer::addTarget(Action action) {
  const int id = m_nextTarget++;
  m_targets.emplace_back(id, std::move(action));
  return id;
}

void GestureRecognizer::removeTarget(int id) {
  std::erase_if(m_targets, [id](const auto& t) { return t.first == id; });
}

void GestureRecognizer::setEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  if (!enabled) {
    // Disabling in mid-touch must settle the state, or recognisers waiting for this one would stay
    // pending. Without touches a Possible recogniser is idle and is left alone.
    if (isRecognizing(state())) setState(GestureState::Cancelled);
    else if (state() == GestureState::Possible && !m_touches.isEmpty()) setState(GestureState::Failed);
  }
}

void GestureRecognizer::requireToFail(GestureRecognizer* other) {
  if (!other || other == this) return;
  // Both lists are needed: this one is checked when the recogniser is about to begin, and the
  // other's m_dependents is walked when that one settles.
  m_requireToFail.append(other);
  other->m_dependents.append(this);
}

QPointF GestureRecognizer::locationInView(const View* v) const {
  // With no touch down, the last known location and the view's own window stand in. Without a
  // window the point is returned unconverted.
  const Touch* t = m_touches.isEmpty() ? nullptr : m_touches.first();
  const QPointF windowPoint = t ? t->windowLocation : m_lastLocation;
  const Window* w = t ? t->window.data() : (m_view ? m_view->window() : nullptr);
  if (!v) return windowPoint;
  return w ? v->convertPointFrom(windowPoint, w) : windowPoint;
}

QPointF GestureRecognizer::startLocationInView(const View* v) const {
  const Touch* t = m_touches.isEmpty() ? nullptr : m_touches.first();
  if (!t) return locationInView(v);
  return t->startLocationInView(v);
}

bool GestureRecognizer::mayBegin() {
  if (!m_enabled) return false;
  // The shouldBegin callback is asked first, then the recogniser's own view, then the touched
  // views; the first refusal decides.
  if (shouldBegin && !shouldBegin(this)) return false;
  if (m_view && !m_view->gestureRecognizerShouldBegin(this)) return false;
  // The view that was touched may refuse a recogniser of an ancestor (controls do).
  for (Touch* t : m_touches)
    if (t->view && t->view != m_view && !t->view->gestureRecognizerShouldBegin(this)) return false;
  return true;
}

void GestureRecognizer::setState(GestureState s) {
  const GestureState old = m_state;
  // Only the step out of Possible into Began or Ended is vetted. Changed, and an Ended that
  // follows Began, pass without asking again.
  const bool recognizing = old == GestureState::Possible && (s == GestureState::Began || s == GestureState::Ended);
  if (recognizing) {
    if (!mayBegin()) s = GestureState::Failed;
    else {
      for (const auto& other : m_requireToFail) {
        if (!other) continue;
        // A requirement holds this one back while it is Possible and has touches; an idle one does
        // not.
        if (other->m_state == GestureState::Possible && !other->m_touches.isEmpty()) {
          // Recognised, but waits for the other to fail.
          m_pending = true;
          // m_state stays Possible and no action has run; resolvePending asks for this stored
          // state later.
          m_pendingState = s;
          return;
        }
        // The other one got as far as Began or beyond, so this one loses.
        if (other->m_state != GestureState::Failed && other->m_state != GestureState::Possible) {
          s = GestureState::Failed;
          break;
        }
      }
    }
  }
  // Repeating a state has no effect, except for Changed, which must report each movement.
  if (s == old && s != GestureState::Changed) return;
  // Stored before the window and the actions are called, so they read the new state.
  m_state = s;
  m_pending = false;
  Window::recognizerDidChange(this, old);
  // Failed runs no actions, and Cancelled does so only after Began or Changed: a target that saw
  // no start is not told of an end.
  if (s == GestureState::Began || s == GestureState::Changed || s == GestureState::Ended ||
      (s == GestureState::Cancelled && isRecognizing(old)))
    sendActions();
  // Changed is left out because dependents were already woken at Began.
  if (s == GestureState::Failed || s == GestureState::Ended || s == GestureState::Began || s == GestureState::Cancelled) {
    const auto deps = m_dependents;
    for (const auto& d : deps)
      if (d) d->resolvePending();
  }
}

void GestureRecognizer::resolvePending() {
  if (!m_pending) return;
  bool anyPossible = false;
  for (const auto& other : m_requireToFail) {
    if (!other) continue;
    // One requirement that has recognised settles the matter at once, even if others are still
    // undecided.
    if (other->m_state == GestureState::Possible && !other->m_touches.isEmpty()) anyPossible = true;
    else if (other->m_state != GestureState::Failed && other->m_state != GestureState::Possible) {
      m_pending = false;
      setState(GestureState::Failed);
      return;
    }
  }
  if (anyPossible) return;
  m_pending = false;
  // Goes through setState again, so mayBegin and the requirements are checked afresh at this
  // moment.
  setState(m_pendingState);
}

void GestureRecognizer::sendActions() {
  // Runs over a copy, so actions may add or remove targets; such changes count from the next
  // round.
  const auto targets = m_targets;
  QPointer<GestureRecognizer> self(this);
  for (const auto& [id, action] : targets) {
    if (!self) return;
    action(this);
  }
}

void GestureRecognizer::touchesBegan(const TouchSet&, TouchEvent*) {}
void GestureRecognizer::touchesMoved(const TouchSet&, TouchEvent*) {}
void GestureRecognizer::touchesEnded(const TouchSet&, TouchEvent*) {}
void GestureRecognizer::touchesCancelled(const TouchSet&, TouchEvent*) {
  if (isRecognizing(state())) setState(GestureState::Cancelled);
  else if (state() == GestureState::Possible) setState(GestureState::Failed);
}

void GestureRecognizer::reset() {
  // Set directly rather than through setState, so a reset runs no actions and wakes no dependents.
  m_state = GestureState::Possible;
  m_pending = false;
}

// ---------------------------------------------------------------- tap

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, TouchEvent*) {
  // The next tap came in time, so the timer that would fail the sequence is stopped.
  if (m_timeout) {
    Clock::current()->cancel(m_timeout);
    m_timeout = 0;
  }
  if (m_touches.size() > numberOfTouchesRequired) {
    setState(GestureState::Failed);
    return;
  }
  // The first tap anchors the whole sequence: later taps must land, and stay, within 10 points of
  // it.
  if (m_taps == 0) m_start = touches.first()->windowLocation;
  else if (QLineF(m_start, touches.first()->windowLocation).length() > 10) setState(GestureState::Failed);
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, TouchEvent*) {
  if (QLineF(m_start, touches.first()->windowLocation).length() > 10) setState(GestureState::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet&, TouchEvent*) {
  if (state() != GestureState::Possible) return;
  ++m_taps;
  // A tap goes straight from Possible to Ended, so its actions run once and there is no Began.
  if (m_taps >= numberOfTapsRequired) {
    setState(GestureState::Ended);
    return;
  }
  // Waits for the next tap; too slow and it fails.
  QPointer<TapGestureRecognizer> self(this);
  // For a double tap the first lift makes m_taps 1, and a second touch has 350 ms to arrive. The
  // QPointer covers a recogniser destroyed before the timer fires.
  m_timeout = Clock::current()->schedule(350, [self] {
    if (!self) return;
    self->m_timeout = 0;
    if (self->state() == GestureState::Possible) {
      self->setState(GestureState::Failed);
      // Clears the tap count as well, so a late tap starts a new sequence instead of completing
      // the old one.
      self->reset();
    }
  });
}

void TapGestureRecognizer::touchesCancelled(const TouchSet& t, TouchEvent* e) { GestureRecognizer::touchesCancelled(t, e); }

void TapGestureRecognizer::reset() {
  GestureRecognizer::reset();
  m_taps = 0;
  if (m_timeout) Clock::current()->cancel(m_timeout);
  m_timeout = 0;
}

// ---------------------------------------------------------------- long press

void LongPressGestureRecognizer::touchesBegan(const TouchSet& touches, TouchEvent*) {
  m_start = touches.first()->windowLocation;
  QPointer<LongPressGestureRecognizer> self(this);
  // The timer starts the gesture, since a still finger sends no moves. The duration is in seconds
  // and the clock takes milliseconds: 0.5 becomes 500.
  m_timer = Clock::current()->schedule(qint64(minimumPressDuration * 1000), [self] {
    if (!self) return;
    self->m_timer = 0;
    if (self->state() == GestureState::Possible && !self->m_touches.isEmpty()) self->setState(GestureState::Began);
  });
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& touches, TouchEvent*) {
  if (state() == GestureState::Possible) {
    // The allowance applies before the press is recognised; afterwards movement of any length is
    // reported as Changed.
    if (QLineF(m_start, touches.first()->windowLocation).length() > allowableMovement) setState(GestureState::Failed);
  } else if (isRecognizing(state())) {
    setState(GestureState::Changed);
  }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet&, TouchEvent*) {
  // Lifting before the timer has fired is too short a press and fails.
  if (isRecognizing(state())) setState(GestureState::Ended);
  else if (state() == GestureState::Possible) setState(GestureState::Failed);
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet& t, TouchEvent* e) {
  GestureRecognizer::touchesCancelled(t, e);
}

void LongPressGestureRecognizer::reset() {
  GestureRecognizer::reset();
  // A timer left running could begin the next press too early.
  if (m_timer) Clock::current()->cancel(m_timer);
  m_timer = 0;
}

// ---------------------------------------------------------------- pan

QPointF PanGestureRecognizer::translationInView(const View* v) const {
  const QPointF d = m_lastLocation - m_origin;
  if (!v || !view()) return d;
  const Window* w = view()->window();
  // A distance is not a point, so the converted zero is subtracted to cancel the view's offset: in
  // a view at x 50, 10 maps to -40 and 0 to -50, which leaves 10.
  return v->convertPointFrom(d, w) - v->convertPointFrom(QPointF(0, 0), w);
}

void PanGestureRecognizer::setTranslation(const QPointF& translation, const View* v) {
  QPointF inWindow = translation;
  if (v && view()) {
    const Window* w = view()->window();
    inWindow = v->convertPointTo(translation, w) - v->convertPointTo(QPointF(0, 0), w);
  }
  // Moves the origin so the translation reads as given: at location 120 a translation of 20 puts
  // it at 100. Setting zero after each action yields increments.
  m_origin = m_lastLocation - inWindow;
}

QPointF PanGestureRecognizer::velocityInView(const View* v) const {
  if (!v || !view()) return m_velocity;
  const Window* w = view()->window();
  return v->convertPointFrom(m_velocity, w) - v->convertPointFrom(QPointF(0, 0), w);
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, TouchEvent*) {
  // Further fingers must not restart the pan in progress.
  if (m_touches.size() > 1) return;
  m_start = m_origin = touches.first()->windowLocation;
  m_velocity = QPointF();
  m_lastTime = touches.first()->timestamp;
  if (leftEdgeOnly && m_start.x() > 20) setState(GestureState::Failed);
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches, TouchEvent*) {
  Touch* t = touches.first();
  const double dt = t->timestamp - m_lastTime;
  // Two events with the same timestamp would divide by zero, so the last velocity is kept. A step
  // of 5 points in 0.01 s gives 500 points per second.
  if (dt > 0) {
    const QPointF step = t->windowLocation - t->previousWindowLocation;
    m_velocity = step / dt;
    m_lastTime = t->timestamp;
  }
  if (state() == GestureState::Possible) {
    const QPointF d = t->windowLocation - m_start;
    const bool h = canPanHorizontally && std::abs(d.x()) >= hysteresis;
    const bool vv = canPanVertically && std::abs(d.y()) >= hysteresis;
    if (h || vv) {
      // The translation is measured from where the pan began, past the hysteresis.
      m_origin = m_start;
      // m_origin is the touch-down point, so the distance covered within the hysteresis is part of
      // the translation.
      setState(GestureState::Began);
    } else if (!canPanHorizontally && std::abs(d.x()) >= hysteresis && std::abs(d.x()) > std::abs(d.y())) {
      // Movement mainly along the axis this pan does not follow fails it early, which frees
      // recognisers waiting for it. With a hysteresis of 10, a vertical-only pan fails at (12, 3).
      setState(GestureState::Failed);
    } else if (!canPanVertically && std::abs(d.y()) >= hysteresis && std::abs(d.y()) > std::abs(d.x())) {
      setState(GestureState::Failed);
    }
  } else if (isRecognizing(state())) {
    setState(GestureState::Changed);
  }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, TouchEvent*) {
  // A finger that stopped before lifting has no speed left.
  if (touches.first()->timestamp - m_lastTime > 0.1) m_velocity = QPointF();
  if (isRecognizing(state())) setState(GestureState::Ended);
  else if (state() == GestureState::Possible) setState(GestureState::Failed);
}

void PanGestureRecognizer::touchesCancelled(const TouchSet& t, TouchEvent* e) { GestureRecognizer::touchesCancelled(t, e); }

void PanGestureRecognizer::reset() {
  GestureRecognizer::reset();
  // Cleared here and not at the end of the touch, so actions run for Ended can still read the
  // speed.
  m_velocity = QPointF();
}

// ---------------------------------------------------------------- swipe

void SwipeGestureRecognizer::touchesBegan(const TouchSet& touches, TouchEvent*) {
  m_start = touches.first()->windowLocation;
  m_startTime = nowSeconds();
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& touches, TouchEvent*) {
  if (state() != GestureState::Possible) return;
  const QPointF d = touches.first()->windowLocation - m_start;
  // Tested before the distance, so a slow movement fails however long it is.
  if (nowSeconds() - m_startTime > 0.5) {
    setState(GestureState::Failed);
    return;
  }
  // The longer axis decides the direction, and a tie counts as horizontal.
  const bool horizontal = std::abs(d.x()) >= std::abs(d.y());
  int dir = 0;
  double along = 0;
  if (horizontal) {
    dir = d.x() > 0 ? Right : Left;
    along = std::abs(d.x());
  } else {
    dir = d.y() > 0 ? Down : Up;
    along = std::abs(d.y());
  }
  // Reaching the distance settles it either way: with a minimum of 50, (-60, 10) is Left with 60
  // along, which ends the swipe if Left is allowed and fails it otherwise.
  if (along >= minimumDistance) setState((direction & dir) ? GestureState::Ended : GestureState::Failed);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet& touches, TouchEvent* e) {
  // The lift point is judged as one more move, since a quick flick may cover the last stretch
  // there.
  touchesMoved(touches, e);
  if (state() == GestureState::Possible) setState(GestureState::Failed);
}

void SwipeGestureRecognizer::touchesCancelled(const TouchSet& t, TouchEvent* e) { GestureRecognizer::touchesCancelled(t, e); }

void SwipeGestureRecognizer::reset() { GestureRecognizer::reset(); }

// ---------------------------------------------------------------- pinch

double PinchGestureRecognizer::distance() const {
  // Zero stands for no spread; setScale and touchesMoved test for it before dividing.
  if (m_touches.size() < 2) return 0;
  return QLineF(m_touches[0]->windowLocation, m_touches[1]->windowLocation).length();
}

void PinchGestureRecognizer::setScale(double scale) {
  // The current spread now stands for `scale`.
  if (scale > 0 && distance() > 0) m_startDistance = distance() / scale;
  // Example: at a spread of 200, setting 1 makes 200 the new start distance, so a later spread of
  // 300 reads 1.5.
  m_scale = scale;
}

void PinchGestureRecognizer::touchesBegan(const TouchSet& touches, TouchEvent*) {
  // A third finger changes nothing, as the spread is taken between the first two touches.
  if (m_touches.size() > 2) return;
  if (m_touches.size() == 2) {
    m_startDistance = distance();
    m_lastTime = touches.first()->timestamp;
  }
}

void PinchGestureRecognizer::touchesMoved(const TouchSet& touches, TouchEvent*) {
  if (m_touches.size() < 2 || m_startDistance <= 0) return;
  const double next = distance() / m_startDistance;
  const double now = touches.first()->timestamp;
  // Must come before m_scale is overwritten, as it needs the previous scale. The unit is scale per
  // second: from 1.0 to 1.2 in 0.1 s is 2.
  if (now > m_lastTime) m_velocity = (next - m_scale) / (now - m_lastTime);
  m_lastTime = now;
  m_scale = next;
  if (state() == GestureState::Possible) {
    // A change of spread of more than 5% starts the pinch.
    if (std::abs(next - 1) > 0.05) setState(GestureState::Began);
  } else if (state() == GestureState::Began || state() == GestureState::Changed) {
    setState(GestureState::Changed);
  }
}

void PinchGestureRecognizer::touchesEnded(const TouchSet&, TouchEvent*) {
  // Lifting either finger ends it.
  if (state() == GestureState::Began || state() == GestureState::Changed) setState(GestureState::Ended);
  else if (state() == GestureState::Possible && m_touches.size() <= 1) setState(GestureState::Failed);
}

void PinchGestureRecognizer::touchesCancelled(const TouchSet& t, TouchEvent* e) { GestureRecognizer::touchesCancelled(t, e); }

void PinchGestureRecognizer::reset() {
  GestureRecognizer::reset();
  // A scale of 1 means unchanged, and a start distance of 0 makes touchesMoved ignore moves until
  // a second finger sets it.
  m_scale = 1;
  m_velocity = 0;
  m_startDistance = 0;
}

}  // namespace zq::ui
