/*
 * Wraps a switch of fixed size so that real state changes, not repeated settings of the same
 * state, reach one stored handler.
 */
#include "widgets/ui/controls/ZQSwitch.h"

namespace zq {

ZQSwitch::ZQSwitch(const QRectF& frame, ChangeHandler handler, QObject* parent)
    : Switch(parent), m_handler(std::move(handler)) {
  setFrame(QRectF(frame.topLeft(), QSizeF(51, 31)));
}

void ZQSwitch::setOn(bool on, bool animated) {
  if (on == isOn()) return;
  Switch::setOn(on, animated);
  if (m_handler) m_handler(on);
}

void ZQSwitch::setOnAuto(bool on, bool animated) {
  if (on == isOn()) return;
  Switch::setOn(on, animated);
  sendActionsForControlEvents(ui::ValueChanged);
}

void ZQSwitch::endTracking(ui::Touch* touch, ui::TouchEvent* event) {
  // The base class may flip the state here, so the handler runs only if it differs afterwards.
  const bool was = isOn();
  Switch::endTracking(touch, event);
  if (isOn() != was && m_handler) m_handler(isOn());
}

}  // namespace zq
