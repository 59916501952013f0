#pragma once
// The responder chain: touches that a view does not handle, and actions sent to "the
// first responder that can perform them", travel along nextResponder().
#include "platform/ui/Touch.h"

#include <QObject>
#include <QString>

namespace zq::ui {

class Responder : public QObject {
 public:
  explicit Responder(QObject* parent = nullptr) : QObject(parent) {}

  virtual Responder* nextResponder() const { return nullptr; }

  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  // Makes this the first responder of its window; false when it cannot be one.
  virtual bool becomeFirstResponder();
  virtual bool resignFirstResponder();
  bool isFirstResponder() const;

  // Whether this responder itself handles `action` (default: no).
  virtual bool canPerformAction(const QString& action, QObject* sender) const;
  // Performs `action` here; returns false when it is not handled.
  virtual bool performAction(const QString& action, QObject* sender);
  // The first responder from `from` up the chain that can perform `action`, or null.
  static Responder* targetForAction(Responder* from, const QString& action, QObject* sender);

  // A key of the desktop's keyboard (a Qt::Key) that no editor took: true when it was
  // handled here; by default it goes on to the next responder.
  virtual bool keyPressed(int key);

  // Unhandled touches go to the next responder.
  virtual void touchesBegan(const TouchSet& touches, TouchEvent* event);
  virtual void touchesMoved(const TouchSet& touches, TouchEvent* event);
  virtual void touchesEnded(const TouchSet& touches, TouchEvent* event);
  virtual void touchesCancelled(const TouchSet& touches, TouchEvent* event);

 protected:
  // The window whose first responder this would be (views override).
  virtual class Window* responderWindow() const { return nullptr; }
};

}  // namespace zq::ui
