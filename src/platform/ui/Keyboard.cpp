#include "platform/ui/Keyboard.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <QVariantMap>

namespace zq::ui {

namespace {

double heightFor(const TextField* field) {
  const QSizeF screen = Device::profile().screenSize();
  if (field) {
    const auto type = field->keyboardType();
    if (type == TextField::KeyboardType::NumberPad || type == TextField::KeyboardType::DecimalPad ||
        type == TextField::KeyboardType::Phone)
      return 216;
  }
  if (screen.width() >= 414) return 271;
  if (screen.width() >= 375) return 258;
  return 253;
}

}  // namespace

Keyboard& Keyboard::shared() {
  static Keyboard* k = new Keyboard;
  return *k;
}

Keyboard::Keyboard() {
  const QSizeF screen = Device::profile().screenSize();
  m_frame = QRectF(0, screen.height(), screen.width(), heightFor(nullptr));
  Window::addFirstResponderHook(this, [this](Window* w, Responder* r) { responderChanged(w, r); });
}

void Keyboard::responderChanged(Window*, Responder* responder) {
  const QSizeF screen = Device::profile().screenSize();
  auto* field = qobject_cast<TextField*>(responder);
  const bool wantsKeyboard = field || (responder && responder->property("zqTextInput").toBool());
  if (wantsKeyboard) {
    const double h = heightFor(field);
    const QRectF begin = m_visible ? m_frame : QRectF(0, screen.height(), screen.width(), h);
    const QRectF end(0, screen.height() - h, screen.width(), h);
    m_visible = true;
    m_frame = end;
    m_current = responder;
    post(kKeyboardWillShowNotification, kKeyboardDidShowNotification, begin, end);
  } else if (m_visible) {
    // Focus moving between fields passes through "none": hide only if it stays so.
    m_current = responder;
    QPointer<Keyboard> self(this);
    dispatchMain([self] {
      if (self) self->hideIfStillWithoutTextInput();
    });
    return;
  }
  m_current = responder;
}

void Keyboard::hideIfStillWithoutTextInput() {
  Responder* r = m_current;
  if (!m_visible || qobject_cast<TextField*>(r) || (r && r->property("zqTextInput").toBool())) return;
  const QSizeF screen = Device::profile().screenSize();
  {
    const QRectF begin = m_frame;
    const QRectF end(0, screen.height(), screen.width(), begin.height());
    m_visible = false;
    m_frame = end;
    post(kKeyboardWillHideNotification, kKeyboardDidHideNotification, begin, end);
  }
}

void Keyboard::post(const char* will, const char* did, const QRectF& from, const QRectF& to) {
  QVariantMap info;
  info.insert(QLatin1String(kKeyboardFrameBeginUserInfoKey), from);
  info.insert(QLatin1String(kKeyboardFrameEndUserInfoKey), to);
  info.insert(QLatin1String(kKeyboardAnimationDurationUserInfoKey), kDuration);
  info.insert(QLatin1String(kKeyboardAnimationCurveUserInfoKey), kCurve);
  auto& nc = NotificationCenter::defaultCenter();
  nc.post(QLatin1String(kKeyboardWillChangeFrameNotification), nullptr, info);
  nc.post(QLatin1String(will), nullptr, info);
  const QString didName = QLatin1String(did);
  dispatchAfter(qint64(kDuration * 1000), [info, didName] {
    auto& center = NotificationCenter::defaultCenter();
    center.post(QLatin1String(kKeyboardDidChangeFrameNotification), nullptr, info);
    center.post(didName, nullptr, info);
  });
}

}  // namespace zq::ui
