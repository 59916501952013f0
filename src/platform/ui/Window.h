#pragma once
// A window: the root of a view tree, as large as the screen, stacked with the others by
// level and order of showing. Windows route touches into their trees, hold the first
// responder, and keep the process-wide window list, key window and status bar.
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/StatusBarStyle.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <memory>

namespace zq::ui {

inline constexpr double kWindowLevelNormal = 0;
inline constexpr double kWindowLevelStatusBar = 1000;
inline constexpr double kWindowLevelAlert = 2000;

class Window : public View {
  Q_OBJECT
 public:
  // The frame is the screen of the device profile.
  explicit Window(QObject* parent = nullptr);
  ~Window() override;

  Window* window() const override { return const_cast<Window*>(this); }

  double windowLevel() const { return m_level; }
  // Re-orders a visible window at once.
  void setWindowLevel(double level);

  void makeKeyAndVisible();
  void makeKey();
  void resignKey();
  bool isKeyWindow() const;
  // Shows or hides the window; observers of `hidden` hear it (old, new).
  void setWindowHidden(bool hidden);
  using HiddenObserver = std::function<void(bool hidden)>;
  void observeHidden(QObject* owner, HiddenObserver observer);

  // The view filling the window (a root controller's view); replacing it removes and
  // deletes the old one on a later turn.
  View* rootView() const { return m_rootView; }
  void setRootView(View* view);

  Responder* firstResponder() const { return m_firstResponder; }
  // Resigns the first responder if it is in this window; `force` ignores refusals.
  bool endEditing(bool force);

  // ---- process-wide ----
  static const QList<QPointer<Window>>& allWindows();
  // Visible windows, lowest first: by level, then by order of showing.
  static QList<Window*> stackedWindows();
  static Window* keyWindow();
  // Hooks run after a window became key, while `owner` lives (null: for good).
  static void addDidBecomeKeyHook(QObject* owner, std::function<void(Window*)> hook);
  // Hooks run when a window's first responder changes (the host's editor follows it).
  static void addFirstResponderHook(QObject* owner, std::function<void(Window*, Responder*)> hook);
  // While one lives, the first-responder hooks wait; when the last one ends they run once
  // for each window whose first responder changed meanwhile, with its responder then. A
  // text field holds them while it begins editing, so that its delegate hears of the
  // beginning before the keyboard is announced, as on the phone.
  class ResponderHookHold {
   public:
    ResponderHookHold();
    ~ResponderHookHold();
    ResponderHookHold(const ResponderHookHold&) = delete;
    ResponderHookHold& operator=(const ResponderHookHold&) = delete;
  };
  // Asks the host to redraw (set by the host; nothing when headless): the whole screen, or
  // what `source` shows, which the views above it that clip to their bounds hold in (the
  // whole screen when none does; nothing is asked when what they let through lies off the
  // screen or is empty); with `inside`, a change of what a clipping `source` shows inside
  // its own bounds (a scroll), which it holds in itself too.
  static void requestDisplay();
  static void requestDisplay(const View* source, bool inside = false);
  // Asks the host to redraw an area of the screen, in screen points (the status bar's clock).
  static void requestDisplay(const QRectF& screenArea);
  static void setDisplayRequestHandler(std::function<void()> handler);
  // What the requests since the last call asked to redraw, in screen points: std::nullopt
  // for the whole screen (as it is before the first call), an empty rect for nothing.
  static std::optional<QRectF> takeChangedArea();
  static std::optional<QRectF> peekChangedArea();
  // How many redraws were asked for so far, whatever they asked for (one wholly clipped
  // away too): while it stays, nothing on the screen changed but what moves on its own.
  static quint64 displayRequests();

  // ---- touches (screen points) ----
  // Feeds one finger's change; the touch goes to the topmost window whose hit test
  // answers, and stays with the view it first hit.
  static void dispatchTouch(int fingerId, TouchPhase phase, const QPointF& screenPoint);
  // Number of fingers down.
  static int activeTouchCount();
  // ---- keys ----
  // A key no editor took goes to the key window's first responder, or else to the screen
  // it shows in front; true when one on the way handled it.
  static bool dispatchKey(int key);
  // Called by recognisers when their state changes (arbitration and touch cancelling).
  static void recognizerDidChange(GestureRecognizer* recognizer, GestureState oldState);

 protected:
  void didBecomeKey() {}

 private:
  friend class Responder;
  friend class View;
  void setFirstResponderInternal(Responder* r);
  double m_level = kWindowLevelNormal;
  quint64 m_showOrder = 0;
  QPointer<View> m_rootView;
  QPointer<Responder> m_firstResponder;
  std::vector<std::pair<QPointer<QObject>, HiddenObserver>> m_hiddenObservers;
};

// The status bar overlays the top of the screen (it is not an inset).
class StatusBar {
 public:
  using Style = StatusBarStyle;
  // The app-wide style, shown over windows that have no root controller and by controllers
  // that prefer no style of their own (see ViewController::statusBarStyleFor).
  static Style style();
  static void setStyle(Style style, bool animated = false);
  static bool isHidden();
  static void setHidden(bool hidden, bool animated = false);
  // 20 normally, 40 with the in-call profile; 0 when hidden.
  static double height();
  static bool inCall();
  static void setInCall(bool inCall);
  static QRectF frame();
  // The time the bar shows: the clock's, in the device's time zone, unless a fixed text
  // is set (pictures saved by tests show one time whenever they are taken); "" clears it.
  // A new text shows from the next drawing on.
  static QString timeText();
  static void setFixedTimeText(const QString& text);
};

}  // namespace zq::ui
