#pragma once
// The on-screen keyboard's notices. When a text field becomes first responder the
// keyboard shows (will-change-frame, will-show, then after 0.25 s on the clock
// did-change-frame, did-show); moving focus to another field posts them again without
// hiding; losing the text responder hides it. User info: begin and end frames (screen
// points, as QRectF), duration 0.25 and curve 7. The height comes from the profile:
// 216 for the number pads, else 258 at 375 wide (253 narrower, 271 wider).
#include <QObject>
#include <QPointer>
#include <QRectF>

#include "platform/ui/Responder.h"

class QPainter;

namespace zq::ui {

class Window;

inline constexpr const char* kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* kKeyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
inline constexpr const char* kKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
inline constexpr const char* kKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* kKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* kKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
inline constexpr const char* kKeyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";

class Keyboard : public QObject {
  Q_OBJECT
 public:
  static constexpr double kDuration = 0.25;
  static constexpr int kCurve = 7;
  // The service; the first call starts following first responders.
  static Keyboard& shared();
  bool isVisible() const { return m_visible; }
  // The keyboard's frame in screen points (below the screen when hidden).
  QRectF frame() const { return m_frame; }
  // The service if something started it (the host, the test driver), else null.
  static Keyboard* existing();
  // Draws the keyboard as the phone shows it (a panel with keys for the focused input's
  // kind: letters, or the number pad) at its frame; nothing while it is hidden. The
  // painter maps screen points.
  void draw(QPainter& painter) const;

 private:
  Keyboard();
  void responderChanged(Window* window, Responder* responder);
  void post(const char* will, const char* did, const QRectF& from, const QRectF& to);
  void hideIfStillWithoutTextInput();
  bool m_visible = false;
  QPointer<Responder> m_current;
  QRectF m_frame;
};

}  // namespace zq::ui
