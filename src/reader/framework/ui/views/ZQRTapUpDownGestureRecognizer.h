#pragma once
// Reports a finger's touch-down and every later move, lift or cancel as a touch-up with
// whether the finger is inside the view's bounds. It never recognises nor fails, so it
// takes nothing from the view's other recognisers; it has no target.
#include <functional>

#include "platform/ui/GestureRecognizer.h"

namespace zq {

class ZQRTapUpDownGestureRecognizer : public ui::GestureRecognizer {
 public:
  using TouchDown = std::function<void(ZQRTapUpDownGestureRecognizer*, const ui::TouchSet&, ui::TouchEvent*)>;
  using TouchUp = std::function<void(ZQRTapUpDownGestureRecognizer*, const ui::TouchSet&, ui::TouchEvent*, bool inside)>;

  ZQRTapUpDownGestureRecognizer(TouchDown touchDown, TouchUp touchUp, QObject* parent = nullptr);

  const TouchDown& touchDown() const { return m_touchDown; }
  void setTouchDown(TouchDown block) { m_touchDown = std::move(block); }
  const TouchUp& touchUp() const { return m_touchUp; }
  void setTouchUp(TouchUp block) { m_touchUp = std::move(block); }

  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  void touchesMoved(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  void touchesEnded(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  void touchesCancelled(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  void reportUp(const char* what, const ui::TouchSet& touches, ui::TouchEvent* event);
  TouchDown m_touchDown;
  TouchUp m_touchUp;
};

}  // namespace zq
