#pragma once
// Drives the app's real window host with Qt's own input events, in window coordinates:
// mouse presses, moves and releases, touch points and key presses reach the host's
// window as the desktop sends them, so they pass through the host's event handlers, the
// editors it lays over focused fields, the on-screen keyboard and the hit test before
// they reach the view tree. A UiDriver keeps the clock (the events are spaced by moving
// it), settles the screens and finds the views.
#include <QImage>
#include <QPointF>
#include <QString>
#include <memory>

class QPointingDevice;
class QWidget;

namespace zq::ui {

class UiDriver;
class View;
class WindowHost;

class WindowDriver {
 public:
  // Shows a host window (on the offscreen platform in tests) and makes it active.
  explicit WindowDriver(UiDriver& driver);
  ~WindowDriver();
  WindowDriver(const WindowDriver&) = delete;
  WindowDriver& operator=(const WindowDriver&) = delete;

  WindowHost& host() const { return *m_host; }
  UiDriver& driver() const { return m_driver; }
  // How long the user waits after each gesture and key (the clock moves on that far), so
  // that timed animations end as they do on screen; 0 (the default) waits for nothing.
  void setPauseAfterGestures(qint64 ms) { m_pauseMs = ms; }

  // ---- the mouse (window points) ----
  void press(const QPointF& p);
  void move(const QPointF& p);
  void release(const QPointF& p);
  // Press, 50 ms on the clock, release at `p`.
  void click(const QPointF& p);
  // Two clicks at `p` as the desktop sends a double click (the second press within its
  // interval, so that Qt reports the double click), without the clock moving in between.
  void doubleClick(const QPointF& p);
  // Clicks where `view` shows: the centre of its visible part. False, with lastFailure()
  // saying why, when the view cannot be tapped there (UiDriver's checks).
  bool tap(View* view);
  // A double click where `view` shows, with the same checks.
  bool doubleTap(View* view);
  bool tapText(const QString& text);
  // Presses at `from`, moves to `to` in `steps` moves over `durationMs` on the clock, and
  // releases there.
  void drag(const QPointF& from, const QPointF& to, int steps = 10, qint64 durationMs = 300);

  // ---- a touch screen (one finger) ----
  void touchTap(const QPointF& p);
  void touchDrag(const QPointF& from, const QPointF& to, int steps = 10, qint64 durationMs = 300);

  // ---- the keyboard (to the widget that has the keyboard focus) ----
  // One key press and release for each character.
  void typeKeys(const QString& text);
  void pressKey(int key);
  // Puts `text` on the clipboard and pastes it with Ctrl+V, as a user pastes.
  void pasteText(const QString& text);
  // The widget of the host that has the keyboard focus (an editor over a field), or null.
  QWidget* focusWidget() const;

  // ---- what the window shows ----
  // The host's own painting, as the desktop shows it.
  QImage grab() const;
  // Saves grab() into `folder` (created); the file path, or "" on failure.
  QString savePng(const QString& folder, const QString& name) const;

  QString lastFailure() const { return m_lastFailure; }

 private:
  // Settles the screens and lets the host follow them as its frame timer does.
  void settle();
  // The user's pause after a gesture, then settle().
  void pause();
  // Where `view` can be tapped (false, with lastFailure() saying why, when it cannot).
  bool tappableAt(View* view, QPointF* point);
  UiDriver& m_driver;
  std::unique_ptr<WindowHost> m_host;
  QPointingDevice* m_touchScreen = nullptr;
  QString m_lastFailure;
  qint64 m_pauseMs = 0;
};

}  // namespace zq::ui
