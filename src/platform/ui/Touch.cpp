/*
 * Converts the window points a touch carries into a view's coordinates at the moment of the call,
 * so a view that has moved since gives a new answer, and filters an event's touches by the view
 * they first hit, subviews included.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace zq::ui {

QPointF Touch::locationInView(const View* v) const {
  if (!v || !window) return windowLocation;
  return v->convertPointFrom(windowLocation, window);
}

QPointF Touch::previousLocationInView(const View* v) const {
  if (!v || !window) return previousWindowLocation;
  return v->convertPointFrom(previousWindowLocation, window);
}

QPointF Touch::startLocationInView(const View* v) const {
  if (!v || !window) return startWindowLocation;
  return v->convertPointFrom(startWindowLocation, window);
}

TouchSet TouchEvent::touchesForView(const View* v) const {
  TouchSet out;
  for (Touch* t : touches)
    if (t->view && (t->view == v || t->view->isDescendantOf(v))) out.append(t);
  return out;
}

}  // namespace zq::ui
