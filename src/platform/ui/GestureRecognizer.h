#pragma once
// Gesture recognisers: they see a view's touches before the view does, move through
// their states, and call their targets. Discrete ones (tap, swipe) go possible → ended;
// continuous ones (long press, pan) go possible → began → changed → ended/cancelled/failed.
// Subclass GestureRecognizer and override the touch calls for a custom one.
#include "platform/ui/Touch.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

namespace zq::ui {

class View;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

class GestureRecognizer : public QObject {
 public:
  explicit GestureRecognizer(QObject* parent = nullptr);
  ~GestureRecognizer() override;

  using Action = std::function<void(GestureRecognizer*)>;
  // Adds a target; the returned id removes it.
  int addTarget(Action action);
  void removeTarget(int id);

  View* view() const { return m_view; }
  GestureState state() const { return m_state; }
  bool isEnabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  bool cancelsTouchesInView() const { return m_cancelsTouches; }
  void setCancelsTouchesInView(bool on) { m_cancelsTouches = on; }
  bool delaysTouchesBegan() const { return m_delaysBegan; }
  void setDelaysTouchesBegan(bool on) { m_delaysBegan = on; }
  bool delaysTouchesEnded() const { return m_delaysEnded; }
  void setDelaysTouchesEnded(bool on) { m_delaysEnded = on; }

  // Delegate calls (unset = yes, except simultaneity which defaults to no).
  std::function<bool(GestureRecognizer*)> shouldBegin;
  std::function<bool(GestureRecognizer*, Touch*)> shouldReceiveTouch;
  std::function<bool(GestureRecognizer*, GestureRecognizer* other)> shouldRecognizeSimultaneously;

  // This one recognises only after `other` has failed.
  void requireToFail(GestureRecognizer* other);

  QPointF locationInView(const View* v) const;
  // Where the first finger came down, in `v`'s coordinates (window coordinates when null).
  QPointF startLocationInView(const View* v) const;
  int numberOfTouches() const { return int(m_touches.size()); }

  // Raw touches (override for custom recognisers; call setState to move).
  virtual void touchesBegan(const TouchSet& touches, TouchEvent* event);
  virtual void touchesMoved(const TouchSet& touches, TouchEvent* event);
  virtual void touchesEnded(const TouchSet& touches, TouchEvent* event);
  virtual void touchesCancelled(const TouchSet& touches, TouchEvent* event);
  // Back to possible after a gesture ends (subclasses clear their own state too).
  virtual void reset();
  virtual bool isDiscrete() const { return false; }

  void setState(GestureState state);

 private:
  friend class View;
  friend class Window;
  friend class GestureArena;
  void attachToView(View* v) { m_view = v; }
  void sendActions();
  bool mayBegin();
  void resolvePending();

  QPointer<View> m_view;
  GestureState m_state = GestureState::Possible;
  bool m_enabled = true;
  bool m_cancelsTouches = true;
  bool m_delaysBegan = false;
  bool m_delaysEnded = true;
  bool m_pending = false;  // recognised, waiting for a required failure
  GestureState m_pendingState = GestureState::Possible;
  int m_nextTarget = 1;
  std::vector<std::pair<int, Action>> m_targets;
  QList<QPointer<GestureRecognizer>> m_requireToFail;
  QList<QPointer<GestureRecognizer>> m_dependents;

 protected:
  TouchSet m_touches;
  QPointF m_lastLocation;  // window coordinates
};

class TapGestureRecognizer : public GestureRecognizer {
  Q_OBJECT
 public:
  using GestureRecognizer::GestureRecognizer;
  int numberOfTapsRequired = 1;
  int numberOfTouchesRequired = 1;
  bool isDiscrete() const override { return true; }
  void touchesBegan(const TouchSet& touches, TouchEvent* event) override;
  void touchesMoved(const TouchSet& touches, TouchEvent* event) override;
  void touchesEnded(const TouchSet& touches, TouchEvent* event) override;
  void touchesCancelled(const TouchSet& touches, TouchEvent* event) override;
  void reset() override;

 private:
  QPointF m_start;
  int m_taps = 0;
  quint64 m_timeout = 0;
};

class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  double minimumPressDuration = 0.5;  // seconds
  double allowableMovement = 10;      // points
  void touchesBegan(const TouchSet& touches, TouchEvent* event) override;
  void touchesMoved(const TouchSet& touches, TouchEvent* event) override;
  void touchesEnded(const TouchSet& touches, TouchEvent* event) override;
  void touchesCancelled(const TouchSet& touches, TouchEvent* event) override;
  void reset() override;

 private:
  QPointF m_start;
  quint64 m_timer = 0;
};

class PanGestureRecognizer : public GestureRecognizer {
  Q_OBJECT
 public:
  using GestureRecognizer::GestureRecognizer;
  // Translation since the gesture began, in `v`'s coordinates (window when null).
  QPointF translationInView(const View* v) const;
  void setTranslation(const QPointF& translation, const View* v);
  // Points per second, in `v`'s coordinates.
  QPointF velocityInView(const View* v) const;
  // Only from the screen's left edge (the edge pan).
  bool leftEdgeOnly = false;
  double hysteresis = 10;  // points before the pan begins
  // Which axes may start the pan (a scroll view locks to its scrollable axes).
  bool canPanHorizontally = true;
  bool canPanVertically = true;
  void touchesBegan(const TouchSet& touches, TouchEvent* event) override;
  void touchesMoved(const TouchSet& touches, TouchEvent* event) override;
  void touchesEnded(const TouchSet& touches, TouchEvent* event) override;
  void touchesCancelled(const TouchSet& touches, TouchEvent* event) override;
  void reset() override;

 private:
  QPointF m_start;        // window point where the finger went down
  QPointF m_origin;       // window point the translation is measured from
  QPointF m_velocity;     // window points per second
  double m_lastTime = 0;
};

class SwipeGestureRecognizer : public GestureRecognizer {
  Q_OBJECT
 public:
  enum Direction { Right = 1, Left = 2, Up = 4, Down = 8 };
  using GestureRecognizer::GestureRecognizer;
  int direction = Right;
  double minimumDistance = 50;  // points along the direction
  bool isDiscrete() const override { return true; }
  void touchesBegan(const TouchSet& touches, TouchEvent* event) override;
  void touchesMoved(const TouchSet& touches, TouchEvent* event) override;
  void touchesEnded(const TouchSet& touches, TouchEvent* event) override;
  void touchesCancelled(const TouchSet& touches, TouchEvent* event) override;
  void reset() override;

 private:
  QPointF m_start;
  double m_startTime = 0;
};

// Two fingers: scale is the distance between them over the distance when the pinch
// began (1 at the start, reset by setting it); velocity in scale per second.
class PinchGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  double scale() const { return m_scale; }
  void setScale(double scale);
  double velocity() const { return m_velocity; }
  void touchesBegan(const TouchSet& touches, TouchEvent* event) override;
  void touchesMoved(const TouchSet& touches, TouchEvent* event) override;
  void touchesEnded(const TouchSet& touches, TouchEvent* event) override;
  void touchesCancelled(const TouchSet& touches, TouchEvent* event) override;
  void reset() override;

 private:
  double distance() const;
  double m_startDistance = 0;
  double m_scale = 1;
  double m_velocity = 0;
  double m_lastTime = 0;
};

}  // namespace zq::ui
