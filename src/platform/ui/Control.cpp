/*
 * Turns touches into control events and runs the actions registered for them. A touch passes
 * through the began, moved and ended or cancelled handlers, which update the inside flag and the
 * highlight, call the overridable tracking hooks, and then send events. Hooks and actions may
 * destroy the control, so the handlers hold a QPointer to it and check it before going on. State
 * setters share one pattern: store, call stateDidChange, then ask for layout and display.
 */
#include "platform/ui/Control.h"

#include "platform/ui/GestureRecognizer.h"

namespace zq::ui {

Control::Control(QObject* parent) : View(parent) {}

void Control::setEnabled(bool enabled) {
  // An unchanged value returns early, so stateDidChange runs for real changes and not on each move
  // of a finger.
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  stateDidChange();
  setNeedsLayout();
  setNeedsDisplay();
}

void Control::setSelected(bool selected) {
  if (selected == m_selected) return;
  m_selected = selected;
  stateDidChange();
  setNeedsLayout();
  setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted == m_highlighted) return;
  m_highlighted = highlighted;
  stateDidChange();
  setNeedsLayout();
  setNeedsDisplay();
}

ControlStates Control::state() const {
  ControlStates s = StateNormal;
  if (m_highlighted) s |= StateHighlighted;
  if (!m_enabled) s |= StateDisabled;
  if (m_selected) s |= StateSelected;
  return s;
}

int Control::addTarget(QObject* owner, ControlEvents events, Action action) {
  const int id = m_nextId++;
  // hasOwner is stored apart from the pointer because a QPointer turns null when its object dies;
  // the flag tells a dead owner from a target that had none.
  m_targets.push_back({id, owner != nullptr, owner, events, std::move(action)});
  return id;
}

void Control::removeTarget(int id) {
  std::erase_if(m_targets, [id](const Target& t) { return t.id == id; });
}

void Control::removeTargets(QObject* owner, ControlEvents events) {
  // Clears event bits rather than whole entries: a target for TouchDown and TouchUpInside that
  // loses TouchDown stays for TouchUpInside. A null owner matches all targets. Entries left
  // without events, or whose owner has died, are then erased.
  for (Target& t : m_targets)
    if (!owner || (t.hasOwner && t.owner == owner)) t.events &= ~events;
  std::erase_if(m_targets, [](const Target& t) { return t.events == 0 || (t.hasOwner && !t.owner); });
}

ControlEvents Control::allControlEvents() const {
  ControlEvents all = 0;
  for (const Target& t : m_targets)
    if (!t.hasOwner || t.owner) all |= t.events;
  return all;
}

void Control::sendActionsForControlEvents(ControlEvents events) {
  // Actions may remove targets or destroy the control: work on a copy, stop when gone.
  const auto targets = m_targets;
  QPointer<Control> self(this);
  for (const Target& t : targets) {
    if (!self) return;
    if (!(t.events & events) || (t.hasOwner && !t.owner)) continue;
    // The copy may be stale, so the live list is asked again: a target that an earlier action
    // removed, or stripped of these events, is skipped. One added meanwhile waits for the next
    // send.
    if (std::none_of(m_targets.begin(), m_targets.end(), [&](const Target& x) { return x.id == t.id && (x.events & events); }))
      continue;
    t.action(this);
  }
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment a) {
  m_hAlign = a;
  setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment a) {
  m_vAlign = a;
  setNeedsLayout();
}

bool Control::beginTracking(Touch*, TouchEvent*) { return true; }
bool Control::continueTracking(Touch*, TouchEvent*) { return true; }
void Control::endTracking(Touch*, TouchEvent*) {}
void Control::cancelTracking(TouchEvent*) {}

void Control::touchesBegan(const TouchSet& touches, TouchEvent* event) {
  Touch* t = touches.first();
  QPointer<Control> self(this);
  m_touchInside = true;
  m_repeatedTap = t->tapCount > 1;
  m_tracking = beginTracking(t, event);
  if (!self) return;
  setHighlighted(true);
  sendActionsForControlEvents(t->tapCount > 1 ? (TouchDown | TouchDownRepeat) : TouchDown);
}

void Control::touchesMoved(const TouchSet& touches, TouchEvent* event) {
  Touch* t = touches.first();
  QPointer<Control> self(this);
  const bool wasInside = m_touchInside;
  m_touchInside = pointInside(t->locationInView(this), event);
  setHighlighted(m_touchInside);
  // Once continueTracking returns false it is not asked again for this touch, but the drag events
  // below still go out.
  if (m_tracking) m_tracking = continueTracking(t, event);
  if (!self) return;
  ControlEvents e = m_touchInside ? TouchDragInside : TouchDragOutside;
  // Crossing the edge adds a bit to the same send, so leaving gives TouchDragOutside |
  // TouchDragExit and a target registered for both runs once.
  if (wasInside != m_touchInside) e |= m_touchInside ? TouchDragEnter : TouchDragExit;
  sendActionsForControlEvents(e);
}

void Control::touchesEnded(const TouchSet& touches, TouchEvent* event) {
  Touch* t = touches.first();
  QPointer<Control> self(this);
  // Updated before endTracking, so an override can ask isTouchInside about the point where the
  // finger lifted.
  m_touchInside = pointInside(t->locationInView(this), event);
  setHighlighted(false);
  if (m_tracking) endTracking(t, event);
  if (!self) return;
  m_tracking = false;
  if (m_ignoresRepeatedTaps && m_repeatedTap)
    sendActionsForControlEvents(TouchCancel);
  else
    sendActionsForControlEvents(m_touchInside ? TouchUpInside : TouchUpOutside);
  // Cleared after the send, so actions still see where the touch ended; an action may have
  // destroyed the control.
  if (self) m_touchInside = false;
}

void Control::touchesCancelled(const TouchSet&, TouchEvent* event) {
  QPointer<Control> self(this);
  setHighlighted(false);
  if (m_tracking) cancelTracking(event);
  if (!self) return;
  m_tracking = false;
  m_touchInside = false;
  sendActionsForControlEvents(TouchCancel);
}

View* Control::hitTest(const QPointF& point, TouchEvent* event) {
  // A disabled control is no target: its touches fall through to what lies beneath.
  if (!m_enabled) return nullptr;
  return View::hitTest(point, event);
}

bool Control::gestureRecognizerShouldBegin(GestureRecognizer* r) {
  // Recognisers attached to the control itself are let through; the refusals below concern those
  // of other views.
  if (r->view() == this) return true;
  // A single tap on a control belongs to the control, not to an ancestor's recogniser.
  if (auto* tap = qobject_cast<TapGestureRecognizer*>(r); tap && tap->numberOfTapsRequired == 1) return false;
  // So does a drag that started where the control follows the finger.
  if (qobject_cast<PanGestureRecognizer*>(r) || qobject_cast<SwipeGestureRecognizer*>(r))
    return !tracksDragsAt(r->startLocationInView(this));
  return true;
}

AccessibilityTraits Control::accessibilityTraits() const {
  AccessibilityTraits t = View::accessibilityTraits();
  if (!m_enabled) t |= TraitNotEnabled;
  if (m_selected) t |= TraitSelected;
  return t;
}

}  // namespace zq::ui
