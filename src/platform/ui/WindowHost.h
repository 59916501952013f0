#pragma once
// The real window on the desktop: shows every visible window of the view layer in one
// phone-sized area (points at the device profile's scale), turns the mouse and the
// points of a touch screen into touches and the wheel into drags, and lays a Qt editor over the focused text field or text
// view (a line editor or a plain-text editor), so that the real keyboard and input
// methods type into it. Our view keeps the model: every edit goes through its pipeline
// and a refused one is undone in the editor.
#include "platform/ui/Render.h"

#include <QDateTime>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <memory>
#include <optional>

class QLineEdit;
class QValidator;
class QPlainTextEdit;
class QTimer;

namespace zq {
class Timer;
}

namespace zq::ui {

class ScrollView;
class TextField;
class TextView;

class WindowHost : public QWidget {
 public:
  explicit WindowHost(QWidget* parent = nullptr);
  ~WindowHost() override;

  // What each frame does while the host runs: the editors and hosted widgets follow the
  // views they lie over.
  void followViews();
  // A view changed: the screen is laid out on the next turn of the event loop and drawn
  // at the next frame.
  void requestFrame();
  // The frames drawn so far (a paint that shows the last frame again draws none), and the
  // last one, at the device's scale.
  int framesDrawn() const { return m_framesDrawn; }
  const QImage& lastFrame() const { return m_screen; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One frame: draws what was asked for or what moves (once it has moved a window pixel),
  // places the editors, and pauses the frames when there was nothing to draw, or sets the
  // next one for when the motion has moved.
  void frame();
  // Asks for the parts of the screen that the next drawing draws: painted at once (`now`),
  // or on the event loop's next pass.
  void drawAskedParts(bool now);
  void pauseFrames();
  // Puts the last frame on the window where `region` (widget pixels) asks.
  void showScreen(const QRegion& region);
  // How many of the screen's device pixels one pixel of the window shows across (2 for a
  // window of half the screen's pixels each way; 1 when it shows them all or more).
  double screenPixelsPerShownPixel() const;
  void resumeFrames();
  // The next frame comes by `at` (sooner if it was to come sooner).
  void frameBy(const QDateTime& at);
  // The parts of the screen (device pixels) the next frame draws, given what the requests
  // asked for: what changed and where the last frame's motion shows, each empty when there
  // is none. Two parts that lie apart are drawn apart (a carousel's step at the top and a
  // marquee at the bottom drew nearly the whole screen between them, and made the marquee
  // keep that as its underlay); ones that touch, as one `motion` part. std::nullopt for the
  // whole screen.
  struct FrameParts {
    QRect changed;
    QRect motion;
  };
  std::optional<FrameParts> partsToDraw(const std::optional<QRectF>& changed) const;
  QRect widgetRect(const QRect& part) const;
  void followFirstResponder();
  void placeEditor();
  const QValidator* keysValidator(int keyboardType);  // null: any text
  void followTextView(TextView* view);
  void placeTextEditor();
  void textEditorChanged();
  void syncTextEditor();
  void endWheelDrag();
  // The status bar's clock shows the next minute: its strip is drawn again (once a minute,
  // at the turn of the minute (MinuteTurn); the frames stay stopped in between).
  void clockMinuteTurned();
  QLineEdit* m_editor = nullptr;
  QPointer<TextField> m_field;
  QPlainTextEdit* m_textEditor = nullptr;
  QPointer<TextView> m_textView;
  std::shared_ptr<Timer> m_frameTimer;
  QTimer* m_wheelEnd = nullptr;
  QTimer* m_paint = nullptr;  // the drawing a frame on a test's clock asked for, on the loop's next pass
  QImage m_screen;            // the last frame drawn, at the device's scale (its pixels are reused)
  QImage m_shown;             // the parts of it last shown halved, at the window's pixels (HalfScale)
  KeptUnderlay m_underlay;    // what lies under the motion of the frames only motion asks for
  QPointer<ScrollView> m_wheelTarget;
  QPointF m_wheelTranslation;
  QSet<int> m_touchFingers;     // touch-screen fingers down
  bool m_frameWanted = false;   // the next frame draws the screen
  bool m_moving = false;        // the last drawing showed something moving
  QDateTime m_motionDue;        // when that motion has moved a pixel of the window
  bool m_changed = true;        // something asked for a drawing since the last one
  std::optional<QRect> m_motionArea;  // where the motion the last drawing showed can reach
  bool m_readsBackdrop = false;       // the last drawing held a view that reads its backdrop
  int m_framesDrawn = 0;
  bool m_framesPaused = false;  // no frame comes until one is asked for
  bool m_drawn = false;         // a frame has been drawn
  bool m_layoutPosted = false;  // a layout of the screen waits on the event loop
  bool m_updating = false;      // the editor is being set from the model
  bool m_applyingEdit = false;  // the editor's change is going into the model
  bool m_forwardingInput = false;  // an input-method event is on its way to the editor
};

}  // namespace zq::ui
