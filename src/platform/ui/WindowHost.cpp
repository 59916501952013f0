#include "platform/ui/WindowHost.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/FirstFrame.h"
#include "platform/ui/HalfScale.h"
#include "platform/ui/HostedWidgets.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MinuteTurn.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace zq::ui {

namespace {
constexpr qint64 kFrameIntervalMs = 16;
// Device pixels between two parts of a frame below which they are drawn as one.
constexpr int kPartsApart = 4;
// Device rows of a band of the scaled screen (see showScreen).
constexpr int kBandRows = 64;
// A paused timer's next fire lies beyond any clock's reach.
constexpr int kFramesPausedYears = 10;
// The longest wait for the next frame of something that moves (a turn too slow to move a
// device pixel within it is drawn again all the same).
constexpr qint64 kLongestMotionStepMs = 1000;
// Points of a text view's bottom inset that the plain-text editor over it may take.
constexpr double kTextEditorSlack = 2;

// The change from `before` to `now` as one replaced range: the common prefix and
// suffix stay.
struct Replacement {
  int start = 0, length = 0;
  QString text;
};
Replacement diff(const QString& before, const QString& now) {
  int pre = 0;
  while (pre < before.size() && pre < now.size() && before[pre] == now[pre]) ++pre;
  int suf = 0;
  while (suf < before.size() - pre && suf < now.size() - pre && before[before.size() - 1 - suf] == now[now.size() - 1 - suf])
    ++suf;
  return {pre, int(before.size()) - pre - suf, now.mid(pre, now.size() - pre - suf)};
}

// Touch points are fingers from here on; the mouse is finger 0.
constexpr int kFirstTouchFinger = 1;

// The text the plain-text editor holds: the view's without its composition, which the
// editor shows in its own preedit area.
QString editorText(const TextView& view) {
  const auto [start, length] = view.markedTextRange();
  return start < 0 ? view.text() : QString(view.text()).remove(start, length);
}
// Whether another view lies over the middle of `view` and takes touches there (an
// alert's dimming layer, a sheet): the editor then steps aside and the view draws its own
// text, so that the clicks and keys meant for what covers it do not reach the editor.
bool coveredByAnotherView(View* view) {
  const QRectF onScreen = view->convertRectTo(view->bounds(), nullptr);
  const QRectF visible = onScreen.intersected(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  if (visible.isEmpty()) return false;
  const QPointF p = visible.center();
  const auto stacked = Window::stackedWindows();
  View* hit = nullptr;
  for (auto it = stacked.crbegin(); it != stacked.crend() && !hit; ++it)
    hit = (*it)->hitTest((*it)->convertPointFrom(p, nullptr), nullptr);
  return hit && hit != view && !hit->isDescendantOf(view);
}

// Shows `editor` over its view, or takes it away while another view covers that one.
// The view draws its text itself while the editor is away.
template <class Field>
void showUnlessCovered(QWidget* editor, Field* view) {
  const bool covered = coveredByAnotherView(view);
  if (covered != view->isHostEditorActive() && covered == editor->isHidden()) return;
  view->setHostEditorActive(!covered);
  if (covered) {
    // The keys go to the host (and on to the screens) while the editor is away.
    if (editor->hasFocus()) editor->parentWidget()->setFocus();
    editor->hide();
  } else {
    editor->show();
    editor->setFocus();
  }
}
}  // namespace

WindowHost::WindowHost(QWidget* parent) : QWidget(parent) {
  const auto& profile = Device::profile();
  setFixedSize(int(profile.width), int(profile.height));
  setMouseTracking(false);
  setAttribute(Qt::WA_AcceptTouchEvents);
  // Every paint covers what it shows with the opaque screen: no background is filled first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Keys reach the host while no editor has the focus.
  setFocusPolicy(Qt::StrongFocus);
  Window::setDisplayRequestHandler([self = QPointer<WindowHost>(this)] {
    if (self) self->requestFrame();
  });
  Window::addFirstResponderHook(this, [this](Window*, Responder*) { followFirstResponder(); });
  // The keyboard service follows first responders from launch, so its notices are
  // posted before any screen asks for the keyboard.
  Keyboard::shared();
  // Frames at 60 Hz: one draws the screen when something asked for it or the last
  // drawing showed something moving, and the editor follows its field's frame. The frames
  // run on the process clock: under a test's clock they come as the test moves it, so a
  // window that shows nothing new is quiet, however long the machine takes. What asks for
  // a drawing is laid out at once (requestFrame), clock or not. When a frame finds nothing
  // to draw the frames stop, until the next request (or a drawing that shows motion)
  // starts them again: an idle screen wakes nobody. Motion that moves a pixel of the window
  // only now and then (a slowly turning disc, a marquee's text) has its next frame when it
  // has moved one, and none in between.
  // On the system clock each frame wakes the loop by itself and draws in that wake-up: the
  // parts are painted there and then, with no request posted for a later pass (which woke
  // the loop a second and third time each frame, and ran a timer of its own). On a test's
  // clock a frame that draws asks for the drawing on the event loop's next pass instead (a
  // zero timer of the loop, which the delivery of posted events does not run): when a test
  // moves its clock by a second at once, the sixty frames it passes draw the screen once,
  // as they would show it, instead of sixty times over.
  m_paint = new QTimer(this);
  m_paint->setSingleShot(true);
  m_paint->setInterval(0);
  connect(m_paint, &QTimer::timeout, this, [this] { drawAskedParts(false); });
  m_frameTimer = Timer::scheduled(
      kFrameIntervalMs, true,
      [self = QPointer<WindowHost>(this)](Timer&) {
        if (self) self->frame();
      },
      TimerMode::Common);
  // Widgets that views show in their place (web pages) are laid over their frames.
  HostedWidgets::setHost(this);
  // The status bar's clock is drawn with the screen, which an idle screen does not draw
  // again: a timer at each turn of the minute (of the clock the bar shows) draws its strip.
  // It runs on the process clock, as the frames do: under a test's clock it turns as the
  // test moves that clock.
  MinuteTurn::observe(this, [this] { clockMinuteTurned(); });
  m_wheelEnd = new QTimer(this);
  m_wheelEnd->setSingleShot(true);
  m_wheelEnd->setInterval(150);
  connect(m_wheelEnd, &QTimer::timeout, this, &WindowHost::endWheelDrag);
}

WindowHost::~WindowHost() {
  m_frameTimer->invalidate();
  MinuteTurn::stopObserving(this);
  // The widgets belong to their views: they leave before the host deletes its children.
  if (HostedWidgets::host() == this) HostedWidgets::setHost(nullptr);
  Window::setDisplayRequestHandler({});
}

void WindowHost::clockMinuteTurned() {
  if (!StatusBar::isHidden()) Window::requestDisplay(StatusBar::frame());
}

void WindowHost::frame() {
  // Motion that moves a pixel of the window only now and then (a slowly turning disc, a
  // marquee's text) is drawn again once it has.
  const bool motionDue = m_moving && !(Clock::current()->now() < m_motionDue);
  const bool draw = std::exchange(m_frameWanted, false) || motionDue;
  const bool now = draw && Clock::current()->passesOnItsOwn();
  if (draw && !now && !m_paint->isActive()) m_paint->start();
  followViews();
  if (now) drawAskedParts(true);
  if (draw || m_paint->isActive()) return;
  // Nothing to draw before the motion is due: no frame comes until then, or until a request.
  if (m_moving) m_frameTimer->setFireDate(m_motionDue);
  else pauseFrames();
}

void WindowHost::drawAskedParts(bool now) {
  const std::optional<FrameParts> parts = partsToDraw(Window::peekChangedArea());
  if (!parts) {
    if (now) repaint();
    else update();
    return;
  }
  // One paint shows both parts: the paint draws every part that was asked for.
  QRegion region;
  for (const QRect& part : {parts->changed, parts->motion})
    if (!part.isEmpty()) region += widgetRect(part);
  if (now) repaint(region);
  else update(region);
}

void WindowHost::pauseFrames() {
  if (m_framesPaused) return;
  m_framesPaused = true;
  m_frameTimer->setFireDate(Clock::current()->now().addYears(kFramesPausedYears));
}

void WindowHost::resumeFrames() { frameBy(Clock::current()->now().addMSecs(kFrameIntervalMs)); }

void WindowHost::frameBy(const QDateTime& at) {
  if (!m_framesPaused && m_frameTimer->fireDate() <= at) return;
  m_framesPaused = false;
  m_frameTimer->setFireDate(at);
}

void WindowHost::requestFrame() {
  m_frameWanted = true;
  m_changed = true;
  resumeFrames();
  // The first frame is drawn at once: the launch's deferred work waits for it.
  if (!m_drawn) update();
  if (m_layoutPosted) return;
  m_layoutPosted = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_layoutPosted = false;
        layoutScreen();
      },
      Qt::QueuedConnection);
}

void WindowHost::followViews() {
  if (m_field) placeEditor();
  if (m_textView) placeTextEditor();
  HostedWidgets::placeAll();
}

bool WindowHost::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
      // Each point of a touch screen is a finger of its own (the mouse is finger 0).
      auto* touch = static_cast<QTouchEvent*>(e);
      for (const QEventPoint& point : touch->points()) {
        const int finger = kFirstTouchFinger + point.id();
        switch (point.state()) {
          case QEventPoint::Pressed:
            m_touchFingers.insert(finger);
            Window::dispatchTouch(finger, TouchPhase::Began, point.position());
            break;
          case QEventPoint::Updated: Window::dispatchTouch(finger, TouchPhase::Moved, point.position()); break;
          case QEventPoint::Released:
            m_touchFingers.remove(finger);
            Window::dispatchTouch(finger, TouchPhase::Ended, point.position());
            break;
          default: break;
        }
      }
      e->accept();
      return true;
    }
    case QEvent::TouchCancel: {
      // The system took the fingers (a gesture of its own): every one still down ends.
      for (const int finger : std::exchange(m_touchFingers, {}))
        Window::dispatchTouch(finger, TouchPhase::Cancelled, QPointF());
      e->accept();
      return true;
    }
    case QEvent::Show: {
      // The hosted widgets go into the host's window once it has one.
      const bool handled = QWidget::event(e);
      HostedWidgets::placeAll();
      return handled;
    }
    default: return QWidget::event(e);
  }
}

std::optional<WindowHost::FrameParts> WindowHost::partsToDraw(const std::optional<QRectF>& changed) const {
  // Before the first frame, or with a view that reads its backdrop, the whole screen.
  if (!m_drawn || m_readsBackdrop || m_screen.isNull()) return std::nullopt;
  FrameParts parts;
  if (m_changed) {
    if (!changed) return std::nullopt;
    const double scale = Device::profile().scale;
    parts.changed = QTransform::fromScale(scale, scale).mapRect(*changed).toAlignedRect();
  }
  if (m_moving) {
    if (!m_motionArea) return std::nullopt;
    parts.motion = *m_motionArea;
  }
  // The widget's parts reach a device pixel or two beyond each (widgetRect): parts that
  // near are one.
  if (!parts.changed.isEmpty() && !parts.motion.isEmpty() &&
      parts.changed.adjusted(-kPartsApart, -kPartsApart, kPartsApart, kPartsApart).intersects(parts.motion))
    parts.motion |= std::exchange(parts.changed, QRect());
  if (parts.changed.isEmpty() && parts.motion.isEmpty()) return std::nullopt;
  return parts;
}

QRect WindowHost::widgetRect(const QRect& part) const {
  const double scale = Device::profile().scale;
  return QTransform::fromScale(1 / scale, 1 / scale).mapRect(QRectF(part)).toAlignedRect().adjusted(-1, -1, 1, 1) &
         rect();
}

void WindowHost::paintEvent(QPaintEvent* event) {
  // The last frame stands where nothing changed since; what changed is drawn again: the
  // parts that changed (the clips of the views that asked, and where motion shows) or the
  // whole screen. The layout goes first, as what it moves asks to be drawn too.
  layoutScreen();
  const std::optional<FrameParts> parts = partsToDraw(Window::takeChangedArea());
  const bool draw = m_changed || m_moving || !m_drawn;
  // Under the motion alone, what lies under the view that clips it stays as it was; a
  // change may have changed it, unless it lies apart from what was kept.
  const bool changeApart = parts && !parts->changed.isEmpty() && !m_underlay.part.isNull() &&
                           !parts->changed.intersects(m_underlay.part);
  if (!m_drawn || (m_changed && !changeApart)) m_underlay.pixels = QImage();
  m_changed = false;
  if (draw) {
    const double scale = Device::profile().scale;
    // The motion the parts show, together.
    bool moving = false, readsBackdrop = false;
    std::optional<QRect> motionArea = QRect();
    const auto note = [&] {
      readsBackdrop = readsBackdrop || screenReadsBackdrop();
      if (!screenMoves()) return;
      moving = true;
      const std::optional<QRect> area = screenMotionArea();
      motionArea = area && motionArea ? std::optional<QRect>(*motionArea | *area) : std::nullopt;
    };
    if (!parts) {
      renderScreenInto(m_screen, scale, true, Qt::black, nullptr, &m_underlay);
      note();
    } else {
      if (!parts->changed.isEmpty()) {
        renderScreenInto(m_screen, scale, true, Qt::black, &parts->changed);
        note();
      }
      if (!parts->motion.isEmpty()) {
        renderScreenInto(m_screen, scale, true, Qt::black, &parts->motion, &m_underlay);
        note();
      }
    }
    ++m_framesDrawn;
    // What moves on screen is drawn again at the next frame, or once it has moved a pixel
    // of the window when it takes longer for that (a window showing the screen at half its
    // pixels each way shows a move of one of the screen's device pixels as half a pixel).
    m_moving = moving;
    m_motionArea = motionArea;
    m_readsBackdrop = readsBackdrop;
    if (moving) {
      const double stepMs =
          std::min(screenMotionStep() * screenPixelsPerShownPixel() * 1000, double(kLongestMotionStepMs));
      m_motionDue = Clock::current()->now().addMSecs(std::max(kFrameIntervalMs, qint64(std::ceil(stepMs))));
    }
  }
  showScreen(event->region());
  m_drawn = true;
  if (m_moving) {
    // Unless a request waits for the next frame, none comes before the motion is due.
    if (m_frameWanted) {
      frameBy(m_motionDue);
    } else {
      m_framesPaused = false;
      m_frameTimer->setFireDate(m_motionDue);
    }
  }
  // What was drawn beyond the part of the window this paint shows (a change that came
  // after the paint was asked for) is shown next.
  if (draw) {
    const auto shows = [&](const QRect& r) { return (QRegion(r) - event->region()).isEmpty(); };
    if (!parts) {
      if (!shows(rect())) update();
    } else {
      for (const QRect& part : {parts->changed, parts->motion})
        if (!part.isEmpty() && !shows(widgetRect(part))) update(widgetRect(part));
    }
  }
  // The launch's deferred work starts once the user has something to look at.
  FirstFrame::markShown();
}

double WindowHost::screenPixelsPerShownPixel() const {
  const double shown = width() * devicePixelRatioF();
  return shown > 0 && m_screen.width() > shown ? m_screen.width() / shown : 1;
}

void WindowHost::showScreen(const QRegion& region) {
  QPainter p(this);
  // The screen is drawn at the phone's scale; a desktop of another pixel ratio shows it
  // scaled, smoothed (unsmoothed, a halved screen drops every other row of a thin stroke).
  const double ratio = p.device()->devicePixelRatioF();
  const QSizeF devicePixels = QSizeF(size()) * ratio;
  if (devicePixels == QSizeF(m_screen.size())) {
    p.drawImage(QRectF(rect()), m_screen);
    return;
  }
  // A draw of many rows is cut into pieces for the painter's worker threads, each woken at
  // every frame: what is shown is put down in bands of few enough rows to stay on this
  // thread, with the same pixels.
  // A screen of twice the window's pixels each way (the phone's scale on a desktop of ratio
  // 1): the parts shown are halved into a picture of the window's pixels, as the smoothed
  // draw below halves them, and put down as they are.
  if (QSizeF(m_screen.size()) == devicePixels * 2 && HalfScale::available()) {
    // The screen is opaque, and so is its half: kept without an alpha channel, a band is
    // copied onto the window row by row instead of blended pixel by pixel.
    if (m_shown.size() != devicePixels.toSize()) m_shown = QImage(devicePixels.toSize(), QImage::Format_RGB32);
    for (const QRect& r : region) {
      const QRect part = QRect(QPoint(int(std::floor(r.left() * ratio)), int(std::floor(r.top() * ratio))),
                               QPoint(int(std::ceil((r.right() + 1) * ratio)) - 1,
                                      int(std::ceil((r.bottom() + 1) * ratio)) - 1)) &
                         m_shown.rect();
      HalfScale::draw(m_screen, m_shown, part);
      for (int row = part.top(); row <= part.bottom(); row += kBandRows) {
        const QRect band(part.left(), row, part.width(), std::min(kBandRows, part.bottom() + 1 - row));
        p.drawImage(QRectF(band.x() / ratio, band.y() / ratio, band.width() / ratio, band.height() / ratio), m_shown,
                    QRectF(band));
      }
    }
    return;
  }
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Each pixel of a scaled draw depends on where it lies, not on where the clip begins: the
  // bands of the smoothed draw give the pixels of one draw of the whole.
  const QRect area = region.boundingRect() & rect();
  const int firstRow = int(std::floor(area.top() * ratio)), endRow = int(std::ceil((area.bottom() + 1) * ratio));
  for (int row = firstRow / kBandRows * kBandRows; row < endRow; row += kBandRows) {
    const QRectF band(0, row / ratio, width(), kBandRows / ratio);
    if (!region.intersects(band.toAlignedRect())) continue;
    p.setClipRect(band);
    p.drawImage(QRectF(rect()), m_screen);
  }
}

void WindowHost::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  Window::dispatchTouch(0, TouchPhase::Began, e->position());
}

void WindowHost::mouseMoveEvent(QMouseEvent* e) {
  if (e->buttons() & Qt::LeftButton) Window::dispatchTouch(0, TouchPhase::Moved, e->position());
}

void WindowHost::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  Window::dispatchTouch(0, TouchPhase::Ended, e->position());
}

void WindowHost::wheelEvent(QWheelEvent* e) {
  if (!m_wheelTarget) {
    // The innermost scroll view under the pointer takes the wheel as a drag.
    const auto stacked = Window::stackedWindows();
    for (auto it = stacked.crbegin(); it != stacked.crend() && !m_wheelTarget; ++it) {
      View* hit = (*it)->hitTest((*it)->convertPointFrom(e->position(), nullptr), nullptr);
      for (View* v = hit; v && !m_wheelTarget; v = v->superview())
        if (auto* sv = qobject_cast<ScrollView*>(v); sv && sv->isScrollEnabled()) m_wheelTarget = sv;
      if (hit) break;
    }
    if (!m_wheelTarget) return;
    m_wheelTranslation = QPointF();
    m_wheelTarget->beginDragging();
  }
  const QPoint delta = e->pixelDelta().isNull() ? e->angleDelta() / 4 : e->pixelDelta();
  m_wheelTranslation += QPointF(delta);
  m_wheelTarget->dragTo(m_wheelTranslation);
  m_wheelEnd->start();
}

void WindowHost::keyPressEvent(QKeyEvent* e) {
  // Keys no editor took (none has the focus): the screens may use them (a reader turns
  // its pages with the arrow and page keys).
  if (Window::dispatchKey(e->key())) {
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

void WindowHost::endWheelDrag() {
  if (m_wheelTarget) m_wheelTarget->endDragging(QPointF(0, 0));
  m_wheelTarget = nullptr;
}

void WindowHost::followFirstResponder() {
  Window* key = Window::keyWindow();
  followTextView(key ? qobject_cast<TextView*>(key->firstResponder()) : nullptr);
  auto* field = key ? qobject_cast<TextField*>(key->firstResponder()) : nullptr;
  if (m_field && m_field != field) m_field->setHostEditorActive(false);
  if (!field) {
    m_field = nullptr;
    if (m_editor) {
      if (m_editor->hasFocus()) setFocus();
      m_editor->hide();
    }
    return;
  }
  m_field = field;
  if (!m_editor) {
    m_editor = new QLineEdit(this);
    m_editor->setFrame(false);
    connect(m_editor, &QLineEdit::textEdited, this, [this](const QString& now) {
      if (!m_field || m_updating) return;
      const Replacement r = diff(m_field->text(), now);
      const bool ok = m_field->replaceRange(r.start, r.length, r.text);
      // A refused edit is undone, one the field cut to its limit shows as it was kept.
      if (m_field && (!ok || m_editor->text() != m_field->text())) {
        m_updating = true;
        m_editor->setText(m_field->text());
        m_editor->setCursorPosition(m_field->selectionStart() + m_field->selectionLength());
        m_updating = false;
      }
    });
    connect(m_editor, &QLineEdit::returnPressed, this, [this] {
      if (m_field) m_field->pressReturn();
    });
  }
  m_updating = true;
  m_editor->setText(field->text());
  m_editor->setEchoMode(field->isSecureTextEntry() ? QLineEdit::Password : QLineEdit::Normal);
  m_editor->setValidator(keysValidator(static_cast<int>(field->keyboardType())));
  m_updating = false;
  field->setHostEditorActive(false);
  m_editor->hide();
  placeEditor();
}

// A phone's number pads type only what their keys show; the desktop's keyboard is held to
// the same, so that a field for an amount or a code never gets letters.
const QValidator* WindowHost::keysValidator(int keyboardType) {
  const char* keys = nullptr;
  switch (static_cast<TextField::KeyboardType>(keyboardType)) {
    case TextField::KeyboardType::NumberPad: keys = "[0-9]*"; break;
    case TextField::KeyboardType::DecimalPad: keys = "[0-9.]*"; break;
    case TextField::KeyboardType::Phone: keys = "[0-9+*#]*"; break;
    default: return nullptr;
  }
  const QString name = QStringLiteral("keys:") + QLatin1String(keys);
  if (auto* known = m_editor->findChild<QValidator*>(name, Qt::FindDirectChildrenOnly)) return known;
  auto* validator = new QRegularExpressionValidator(QRegularExpression(QLatin1String(keys)), m_editor);
  validator->setObjectName(name);
  return validator;
}

void WindowHost::placeEditor() {
  if (!m_field || !m_editor) return;
  // Text the field got otherwise (the on-screen keyboard, a suggestion, code) shows here too.
  if (!m_updating && m_editor->text() != m_field->text()) {
    m_updating = true;
    m_editor->setText(m_field->text());
    m_editor->setCursorPosition(m_field->selectionStart() + m_field->selectionLength());
    m_updating = false;
  }
  const QRectF r = m_field->convertRectTo(m_field->textRectForBounds(m_field->bounds()), nullptr);
  m_editor->setGeometry(r.toAlignedRect());
  // Hidden text shows the field's own small dots, not the font's ideograph-wide ones.
  QFont f = m_field->isSecureTextEntry() ? TextField::secureDotsFont(m_field->font()) : m_field->font();
  // Widget fonts are in the screen's points; ours are in view points at 72 dpi.
  f.setPointSizeF(f.pointSizeF() * 72.0 / logicalDpiY());
  m_editor->setFont(f);
  QPalette pal = m_editor->palette();
  pal.setColor(QPalette::Text, m_field->textColor());
  pal.setColor(QPalette::Base, Qt::transparent);
  m_editor->setPalette(pal);
  showUnlessCovered(m_editor, m_field.data());
}

void WindowHost::followTextView(TextView* view) {
  if (m_textView && m_textView != view) {
    disconnect(m_textView, &TextView::textChanged, this, nullptr);
    m_textView->setHostEditorActive(false);
  }
  if (!view) {
    m_textView = nullptr;
    if (m_textEditor) {
      if (m_textEditor->hasFocus()) setFocus();
      m_textEditor->hide();
    }
    return;
  }
  if (m_textView == view) return;
  m_textView = view;
  if (!m_textEditor) {
    m_textEditor = new QPlainTextEdit(this);
    m_textEditor->setFrameShape(QFrame::NoFrame);
    m_textEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textEditor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_textEditor->document()->setDocumentMargin(0);
    m_textEditor->installEventFilter(this);
    connect(m_textEditor, &QPlainTextEdit::textChanged, this, &WindowHost::textEditorChanged);
    connect(m_textEditor, &QPlainTextEdit::cursorPositionChanged, this, [this] {
      if (!m_textView || m_updating) return;
      const QTextCursor c = m_textEditor->textCursor();
      m_textView->setSelectedRange(c.selectionStart(), c.selectionEnd() - c.selectionStart());
    });
  }
  // Changes made by code (setText, insertText at the cursor) show in the editor at once.
  connect(view, &TextView::textChanged, this, [this] {
    if (!m_applyingEdit) syncTextEditor();
  });
  syncTextEditor();
  view->setHostEditorActive(false);
  m_textEditor->hide();
  placeTextEditor();
}

void WindowHost::syncTextEditor() {
  if (!m_textView || !m_textEditor) return;
  m_updating = true;
  const QString text = editorText(*m_textView);
  if (m_textEditor->toPlainText() != text) m_textEditor->setPlainText(text);
  QTextCursor c = m_textEditor->textCursor();
  const int markStart = m_textView->markedTextRange().first;
  if (markStart >= 0) {
    c.setPosition(markStart);  // where the composition shows
  } else {
    c.setPosition(m_textView->selectionStart());
    c.setPosition(m_textView->selectionStart() + m_textView->selectionLength(), QTextCursor::KeepAnchor);
  }
  m_textEditor->setTextCursor(c);
  m_updating = false;
}

void WindowHost::textEditorChanged() {
  if (!m_textView || m_updating) return;
  QPointer<TextView> view(m_textView);
  m_applyingEdit = true;
  // Any other change of the editor's text ends a composition: the marked text goes.
  if (view->markedTextRange().first >= 0) view->setMarkedText(QString());
  const Replacement r = view ? diff(view->text(), m_textEditor->toPlainText()) : Replacement{};
  const bool ok = !view || (r.length == 0 && r.text.isEmpty()) || view->replaceRange(r.start, r.length, r.text);
  m_applyingEdit = false;
  // A refused edit is undone; an accepted one may have been changed by the delegate.
  if (view && (!ok || m_textEditor->toPlainText() != view->text())) syncTextEditor();
}

bool WindowHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_textEditor && event->type() == QEvent::InputMethod && m_textView && !m_forwardingInput) {
    // The editor shows the composition in its preedit area, untouched by our pipeline;
    // the view takes it as its marked text, and the commit as the edit that replaces it.
    auto* input = static_cast<QInputMethodEvent*>(event);
    m_forwardingInput = true;
    m_updating = true;
    QCoreApplication::sendEvent(m_textEditor, input);
    m_updating = false;
    m_forwardingInput = false;
    QPointer<TextView> view(m_textView);
    if (!view) return true;
    m_applyingEdit = true;
    bool ok = true;
    const bool composing = view->markedTextRange().first >= 0;
    if (!input->commitString().isEmpty() || (composing && input->preeditString().isEmpty()))
      ok = view->commitMarkedText(input->commitString());
    if (ok && view && !input->preeditString().isEmpty()) ok = view->setMarkedText(input->preeditString());
    m_applyingEdit = false;
    // A refused change is undone in the editor.
    if (view && view == m_textView && (!ok || m_textEditor->toPlainText() != editorText(*view))) syncTextEditor();
    return true;
  }
  if (watched == m_textEditor && event->type() == QEvent::KeyPress && m_textView) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
      // Return is "\n" through the view's pipeline, which may refuse it (send on return).
      QPointer<TextView> view(m_textView);
      view->pressReturn();
      if (view && view == m_textView) syncTextEditor();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void WindowHost::placeTextEditor() {
  if (!m_textView || !m_textEditor) return;
  const QRectF b = m_textView->bounds();
  QRectF textRect = m_textView->textRect().translated(b.topLeft());
  // The editor sets its first line a pixel lower than the view does and scrolls as soon as
  // the caret's line passes its bottom edge by a fraction: it takes up to two points of the
  // view's bottom inset, so that the lines the view has room for stand still in it.
  textRect.setBottom(std::min(textRect.bottom() + kTextEditorSlack, b.bottom()));
  const QRect geometry = m_textView->convertRectTo(textRect, nullptr).toAlignedRect();
  if (geometry != m_textEditor->geometry()) {
    const bool resized = geometry.size() != m_textEditor->geometry().size();
    m_textEditor->setGeometry(geometry);
    // A box that grows with its text has the editor scrolled by the line that made it
    // grow: shown from the top again, and then as far down as the caret needs.
    if (resized) {
      m_textEditor->verticalScrollBar()->setValue(0);
      m_textEditor->ensureCursorVisible();
    }
  }
  QFont f = m_textView->font();
  f.setPointSizeF(f.pointSizeF() * 72.0 / logicalDpiY());
  if (m_textEditor->font() != f) m_textEditor->setFont(f);
  QPalette pal = m_textEditor->palette();
  pal.setColor(QPalette::Text, m_textView->textColor());
  pal.setColor(QPalette::Base, Qt::transparent);
  m_textEditor->setPalette(pal);
  showUnlessCovered(m_textEditor, m_textView.data());
}

}  // namespace zq::ui
