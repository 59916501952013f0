#pragma once
// The app's switch: a change handler given at creation runs with the new state whenever
// the state changes through the plain setter or a user's toggle. `setOnAuto` moves it
// from code without the handler, telling only the value-changed targets.
#include "platform/ui/Switch.h"

#include <functional>

namespace zq {

class ZQSwitch : public ui::Switch {
 public:
  using ChangeHandler = std::function<void(bool on)>;
  explicit ZQSwitch(const QRectF& frame, ChangeHandler handler = {}, QObject* parent = nullptr);

  // Calls the handler when the state changes.
  void setOn(bool on, bool animated = false);
  // When the state differs: moves (animated as asked), then sends value-changed to the
  // targets; the handler is not called.
  void setOnAuto(bool on, bool animated);
  void setOnAuto(bool on) { setOnAuto(on, false); }

  void endTracking(ui::Touch* touch, ui::TouchEvent* event) override;

 private:
  ChangeHandler m_handler;
};

}  // namespace zq
