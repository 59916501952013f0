/*
 * Passes touch events to two callbacks without changing the recogniser's state. A touch-down goes
 * straight to its callback, while moves, lifts and cancels share `reportUp`, which adds whether
 * the finger is inside the view.
 */
#include "reader/framework/ui/views/ZQRTapUpDownGestureRecognizer.h"

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <QLoggingCategory>

namespace zq {

namespace {
Q_LOGGING_CATEGORY(lcZQRTapUpDown, "zq.reader.touch")
}  // namespace

ZQRTapUpDownGestureRecognizer::ZQRTapUpDownGestureRecognizer(TouchDown touchDown, TouchUp touchUp, QObject* parent)
    : ui::GestureRecognizer(parent), m_touchDown(std::move(touchDown)), m_touchUp(std::move(touchUp)) {}

void ZQRTapUpDownGestureRecognizer::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) {
  if (m_touchDown) m_touchDown(this, touches, event);
}

// A move counts as a touch-up, so one press can run the callback many times before the finger
// lifts.
void ZQRTapUpDownGestureRecognizer::touchesMoved(const ui::TouchSet& touches, ui::TouchEvent* event) {
  reportUp("moved", touches, event);
}

void ZQRTapUpDownGestureRecognizer::touchesEnded(const ui::TouchSet& touches, ui::TouchEvent* event) {
  reportUp("ended", touches, event);
}

void ZQRTapUpDownGestureRecognizer::touchesCancelled(const ui::TouchSet& touches, ui::TouchEvent* event) {
  reportUp("canceled", touches, event);
}

void ZQRTapUpDownGestureRecognizer::reportUp(const char* what, const ui::TouchSet& touches, ui::TouchEvent* event) {
  qCDebug(lcZQRTapUpDown) << what << "touches:" << touches.size();
  bool inside = false;
  // Tests the set's first touch alone. An empty set or a missing view reports false, while a point
  // exactly on the bounds' edge counts as inside.
  if (!touches.isEmpty() && view()) inside = view()->bounds().contains(touches.first()->locationInView(view()));
  if (m_touchUp) m_touchUp(this, touches, event, inside);
}

}  // namespace zq
