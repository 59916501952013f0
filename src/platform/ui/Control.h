#pragma once
// The base of controls: enabled, selected and highlighted states, targets for control
// events, and touch tracking. "Up inside" means within the bounds (no drag margin).
// A single tap reaches a control even when an ancestor has a tap recogniser.
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>
#include <vector>

namespace zq::ui {

enum ControlEvent : unsigned {
  TouchDown = 1u << 0,
  TouchDownRepeat = 1u << 1,
  TouchDragInside = 1u << 2,
  TouchDragOutside = 1u << 3,
  TouchDragEnter = 1u << 4,
  TouchDragExit = 1u << 5,
  TouchUpInside = 1u << 6,
  TouchUpOutside = 1u << 7,
  TouchCancel = 1u << 8,
  ValueChanged = 1u << 12,
  EditingDidBegin = 1u << 16,
  EditingChanged = 1u << 17,
  EditingDidEnd = 1u << 18,
  EditingDidEndOnExit = 1u << 19,
  AllTouchEvents = 0x00000FFFu,
  AllEditingEvents = 0x000F0000u,
  AllEvents = 0xFFFFFFFFu,
};
using ControlEvents = unsigned;

enum ControlState : unsigned {
  StateNormal = 0,
  StateHighlighted = 1u << 0,
  StateDisabled = 1u << 1,
  StateSelected = 1u << 2,
};
using ControlStates = unsigned;

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
  Q_OBJECT
 public:
  explicit Control(QObject* parent = nullptr);

  bool isEnabled() const { return m_enabled; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return m_selected; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return m_highlighted; }
  virtual void setHighlighted(bool highlighted);
  ControlStates state() const;

  using Action = std::function<void(Control* sender)>;
  // The action runs for any of `events` while `owner` lives (null owner: for as long
  // as the target is not removed). Returns an id for removeTarget.
  int addTarget(QObject* owner, ControlEvents events, Action action);
  void removeTarget(int id);
  // Removes `owner`'s actions for `events` (all of them for AllEvents).
  void removeTargets(QObject* owner, ControlEvents events = AllEvents);
  ControlEvents allControlEvents() const;
  void sendActionsForControlEvents(ControlEvents events);

  ContentHorizontalAlignment contentHorizontalAlignment() const { return m_hAlign; }
  void setContentHorizontalAlignment(ContentHorizontalAlignment a);
  ContentVerticalAlignment contentVerticalAlignment() const { return m_vAlign; }
  void setContentVerticalAlignment(ContentVerticalAlignment a);

  bool isTracking() const { return m_tracking; }
  bool isTouchInside() const { return m_touchInside; }

  // A tap that repeats the one before it (the second of a double tap or a double click)
  // ends in TouchCancel instead of a touch-up, so that an action a double tap must run
  // once (a follow, a purchase) runs for its first tap only. Off by default.
  bool ignoresRepeatedTaps() const { return m_ignoresRepeatedTaps; }
  void setIgnoresRepeatedTaps(bool on) { m_ignoresRepeatedTaps = on; }

  // Custom controls override these; returning false from begin/continue stops tracking.
  virtual bool beginTracking(Touch* touch, TouchEvent* event);
  virtual bool continueTracking(Touch* touch, TouchEvent* event);
  virtual void endTracking(Touch* touch, TouchEvent* event);
  virtual void cancelTracking(TouchEvent* event);

  void touchesBegan(const TouchSet& touches, TouchEvent* event) override;
  void touchesMoved(const TouchSet& touches, TouchEvent* event) override;
  void touchesEnded(const TouchSet& touches, TouchEvent* event) override;
  void touchesCancelled(const TouchSet& touches, TouchEvent* event) override;
  View* hitTest(const QPointF& point, TouchEvent* event) override;
  // Whether a finger that comes down at `point` (this control's coordinates) and moves
  // drags the control (a slider's thumb) rather than a scroll view or pan around it: such
  // a touch is not held back by a scroll view, and a pan or swipe of an ancestor that it
  // would start does not begin. None by default (a drag that starts on a button scrolls).
  virtual bool tracksDragsAt(const QPointF& point) const {
    Q_UNUSED(point);
    return false;
  }
  bool gestureRecognizerShouldBegin(GestureRecognizer* recognizer) override;
  AccessibilityTraits accessibilityTraits() const override;

 protected:
  // Called after any of enabled, selected or highlighted changed.
  virtual void stateDidChange() {}

 private:
  struct Target {
    int id;
    bool hasOwner;
    QPointer<QObject> owner;
    ControlEvents events;
    Action action;
  };
  std::vector<Target> m_targets;
  int m_nextId = 1;
  bool m_enabled = true;
  bool m_selected = false;
  bool m_highlighted = false;
  bool m_tracking = false;
  bool m_touchInside = false;
  bool m_ignoresRepeatedTaps = false;
  bool m_repeatedTap = false;  // the touch being tracked repeats the tap before it
  ContentHorizontalAlignment m_hAlign = ContentHorizontalAlignment::Center;
  ContentVerticalAlignment m_vAlign = ContentVerticalAlignment::Center;
};

}  // namespace zq::ui
