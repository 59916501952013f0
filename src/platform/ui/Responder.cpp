/*
 * Passes key presses and touches from responder to responder along nextResponder() until an
 * override stops them or the chain ends, and moves the first responder role between responders.
 * The window holds that role: a responder asks it who is first instead of keeping a flag of its
 * own.
 */
#include "platform/ui/Responder.h"

#include "platform/ui/Window.h"

namespace zq::ui {

bool Responder::becomeFirstResponder() {
  Window* w = responderWindow();
  if (!w || !canBecomeFirstResponder()) return false;
  Responder* current = w->firstResponder();
  if (current == this) return true;
  // The current holder gives up the role first; when it refuses, nothing has changed yet and this
  // call fails.
  if (current && !current->resignFirstResponder()) return false;
  w->setFirstResponderInternal(this);
  return true;
}

bool Responder::resignFirstResponder() {
  if (!canResignFirstResponder()) return false;
  // Resigning while another responder is first leaves that one in place and still returns true.
  if (Window* w = responderWindow(); w && w->firstResponder() == this) w->setFirstResponderInternal(nullptr);
  return true;
}

bool Responder::isFirstResponder() const {
  Window* w = responderWindow();
  return w && w->firstResponder() == this;
}

bool Responder::keyPressed(int key) {
  Responder* next = nextResponder();
  return next && next->keyPressed(key);
}

bool Responder::canPerformAction(const QString&, QObject*) const { return false; }

bool Responder::performAction(const QString&, QObject*) { return false; }

Responder* Responder::targetForAction(Responder* from, const QString& action, QObject* sender) {
  for (Responder* r = from; r; r = r->nextResponder())
    if (r->canPerformAction(action, sender)) return r;
  return nullptr;
}

void Responder::touchesBegan(const TouchSet& t, TouchEvent* e) {
  if (Responder* n = nextResponder()) n->touchesBegan(t, e);
}
void Responder::touchesMoved(const TouchSet& t, TouchEvent* e) {
  if (Responder* n = nextResponder()) n->touchesMoved(t, e);
}
void Responder::touchesEnded(const TouchSet& t, TouchEvent* e) {
  if (Responder* n = nextResponder()) n->touchesEnded(t, e);
}
void Responder::touchesCancelled(const TouchSet& t, TouchEvent* e) {
  if (Responder* n = nextResponder()) n->touchesCancelled(t, e);
}

}  // namespace zq::ui
