#pragma once
// A finger on the screen and the event that carries the touches of one change.
#include <QList>
#include <QPointF>
#include <QPointer>

namespace zq::ui {

class View;
class Window;
class GestureRecognizer;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
 public:
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
  double timestamp = 0;  // seconds on the process clock's media time
  QPointer<View> view;   // the view first hit; touches stay with it
  QPointer<Window> window;
  QPointF windowLocation;
  QPointF previousWindowLocation;
  QPointF startWindowLocation;  // where the finger came down
  QList<QPointer<GestureRecognizer>> gestureRecognizers;

  // Location in `v`'s coordinates (window coordinates when `v` is null).
  QPointF locationInView(const View* v) const;
  QPointF previousLocationInView(const View* v) const;
  QPointF startLocationInView(const View* v) const;
};

using TouchSet = QList<Touch*>;

class TouchEvent {
 public:
  TouchSet touches;
  double timestamp = 0;
  TouchSet touchesForView(const View* v) const;
};

}  // namespace zq::ui
