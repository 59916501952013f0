#pragma once
// The on-screen keyboard's notices. When a text field becomes first responder the
// keyboard shows (will-change-frame, will-show, then after 0.25 s on the clock
// did-change-frame, did-show); moving focus to another field posts them again without
// hiding; losing the text responder hides it. User info: begin and end frames (screen
// points, as QRectF), duration 0.25 and curve 7. The height comes from the profile:
// 216 for the number pads, else 258 at 375 wide (253 narrower, 271 wider).
#include <QObject>
#include <QPointer>
#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

#include "platform/ui/Responder.h"

class QPainter;

namespace zq::ui {

class View;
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

  // ---- its keys (touches on the keyboard reach it, not the views under it) ----
  struct Key {
    enum Kind { None, Character, Space, Delete, Return, Shift, Numbers, Language };
    QRectF rect;  // screen points
    Kind kind = None;
    QString text;  // the character typed, or the key's title
  };
  // The keys shown now (none while the keyboard does not show).
  QList<Key> keys() const;
  // Whether the keyboard shows at this screen point.
  bool coversPoint(const QPointF& screenPoint) const;
  std::optional<Key> keyAt(const QPointF& screenPoint) const;
  // Types the key into the focused input as the phone's keyboard does (return: the
  // input's return action; the layout keys change nothing).
  void pressKey(const Key& key);

 private:
  Keyboard();
  void responderChanged(Window* window, Responder* responder);
  void post(const char* will, const char* did, const QRectF& from, const QRectF& to);
  void hideIfStillWithoutTextInput();
  // The input the keyboard shows for, while it shows in a window; else null.
  View* shownInput() const;
  // The focused input's return key (0 the default) and whether it takes a number pad.
  int returnKeyType() const;
  bool showsNumberPad() const;
  bool m_visible = false;
  QPointer<Responder> m_current;
  QRectF m_frame;
};

}  // namespace zq::ui
