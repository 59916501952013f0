#include "platform/testing/UiDriver.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>
#include <algorithm>
#include <functional>

namespace zq::ui {

namespace {
constexpr int kFinger = 7;

void walk(View* v, const std::function<bool(View*)>& visit) {
  if (!v || !visit(v)) return;
  const auto subs = v->subviews();
  for (View* s : subs) walk(s, visit);
}

QString fmt(double v) { return QString::number(v, 'g', 10); }

// The part of `view` on screen: its bounds in screen points, cut by every clipping
// ancestor and by the screen.
QRectF visiblePart(const View* view) {
  QRectF visible = view->convertRectTo(view->bounds(), nullptr);
  for (const View* v = view->superview(); v; v = v->superview())
    if (v->clipsToBounds()) visible = visible.intersected(v->convertRectTo(v->bounds(), nullptr));
  const auto& p = Device::profile();
  return visible.intersected(QRectF(0, 0, p.width, p.height));
}
}  // namespace

UiDriver::UiDriver(AnimationMode mode) {
  m_previousMode = int(Animator::mode());
  Animator::setMode(mode == AnimationMode::Instant ? Animator::Mode::Instant : Animator::Mode::Timed);
  m_clock = std::dynamic_pointer_cast<VirtualClock>(Clock::current());
  if (!m_clock) {
    m_clock = std::make_shared<VirtualClock>();
    Clock::install(m_clock);
    m_ownsClock = true;
  }
}

UiDriver::~UiDriver() {
  Animator::setMode(Animator::Mode(m_previousMode));
  if (m_ownsClock && Clock::current() == m_clock) Clock::install(nullptr);
}

VirtualClock& UiDriver::clock() const { return *m_clock; }

QList<View*> UiDriver::roots(View* root) const {
  if (root) return {root};
  QList<View*> out;
  const auto stacked = Window::stackedWindows();
  for (auto it = stacked.crbegin(); it != stacked.crend(); ++it) out.append(*it);
  return out;
}

// ---------------------------------------------------------------- finding

View* UiDriver::findByText(const QString& text, View* root) const {
  View* firstMatch = nullptr;
  View* visibleMatch = nullptr;
  for (View* r : roots(root))
    walk(r, [&](View* v) {
      if (visibleMatch) return false;
      if (v->visibleText() == text) {
        if (!firstMatch) firstMatch = v;
        if (isVisibleOnScreen(v)) visibleMatch = v;
      }
      return true;
    });
  return visibleMatch ? visibleMatch : firstMatch;
}

View* UiDriver::findByAccessibilityLabel(const QString& label, View* root) const {
  View* found = nullptr;
  for (View* r : roots(root))
    walk(r, [&](View* v) {
      if (found) return false;
      if (v->accessibilityLabel() == label) found = v;
      return !found;
    });
  return found;
}

View* UiDriver::findByTag(int tag, View* root) const {
  for (View* r : roots(root))
    if (View* v = r->viewWithTag(tag)) return v;
  return nullptr;
}

QList<View*> UiDriver::findAllByClass(const char* className, View* root) const {
  QList<View*> out;
  for (View* r : roots(root))
    walk(r, [&](View* v) {
      if (v->inherits(className)) out.append(v);
      return true;
    });
  return out;
}

View* UiDriver::findByPath(const QString& path, View* root) const {
  static const QRegularExpression step(QStringLiteral("^([A-Za-z_:][A-Za-z0-9_:]*)(?:\\[(\\d+)\\])?$"));
  QList<View*> scope = roots(root);
  View* current = nullptr;
  for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const auto m = step.match(part);
    if (!m.hasMatch()) return nullptr;
    const QByteArray cls = m.captured(1).toLatin1();
    const int index = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    QList<View*> matches;
    for (View* s : scope)
      walk(s, [&](View* v) {
        if (v != s && v->inherits(cls.constData())) matches.append(v);
        return true;
      });
    if (index >= matches.size()) return nullptr;
    current = matches[index];
    scope = {current};
  }
  return current;
}

// ---------------------------------------------------------------- alerts

namespace {
AlertController* shownAlert() {
  AlertController* alert = AlertController::visibleAlert();
  if (!alert || !alert->isViewLoaded()) return nullptr;
  Window* w = alert->view()->window();
  return w && !w->isHidden() ? alert : nullptr;
}
}  // namespace

std::optional<UiDriver::AlertInfo> UiDriver::visibleAlert() const {
  AlertController* alert = shownAlert();
  if (!alert) return std::nullopt;
  AlertInfo info;
  info.actionSheet = alert->preferredStyle() == AlertController::Style::ActionSheet;
  info.title = alert->alertTitle();
  info.message = alert->message();
  for (const AlertController::Action& a : alert->actions()) info.buttons << a.title;
  return info;
}

bool UiDriver::tapAlertButton(const QString& title) {
  AlertController* alert = shownAlert();
  if (!alert) return false;
  Button* target = nullptr;
  walk(alert->view(), [&](View* v) {
    if (target) return false;
    if (auto* b = qobject_cast<Button*>(v); b && b->visibleText() == title) target = b;
    return !target;
  });
  return target && tap(target);
}

bool UiDriver::isVisibleOnScreen(const View* view) const {
  if (!view) return false;
  Window* w = view->window();
  if (!w || w->isHidden()) return false;
  for (const View* v = view; v; v = v->superview())
    if (v->isHidden() || v->alpha() <= 0.01) return false;
  const QRectF visible = visiblePart(view);
  return visible.width() > 0 && visible.height() > 0;
}

QList<View*> UiDriver::accessibilityElements(View* root) const {
  QList<View*> out;
  for (View* r : roots(root))
    walk(r, [&](View* v) {
      if (v->isHidden()) return false;
      if (v->isAccessibilityElement()) {
        out.append(v);
        return false;
      }
      return true;
    });
  // Reading order: top to bottom, then left to right.
  std::stable_sort(out.begin(), out.end(), [](View* a, View* b) {
    const QRectF ra = a->convertRectTo(a->bounds(), nullptr), rb = b->convertRectTo(b->bounds(), nullptr);
    if (ra.top() != rb.top()) return ra.top() < rb.top();
    return ra.left() < rb.left();
  });
  return out;
}

// ---------------------------------------------------------------- touches

void UiDriver::fingerDown(const QPointF& p) { Window::dispatchTouch(kFinger, TouchPhase::Began, p); }
void UiDriver::fingerMove(const QPointF& p) { Window::dispatchTouch(kFinger, TouchPhase::Moved, p); }
void UiDriver::fingerUp(const QPointF& p) { Window::dispatchTouch(kFinger, TouchPhase::Ended, p); }

bool UiDriver::tapAt(const QPointF& p) {
  settle();
  fingerDown(p);
  const bool taken = Window::activeTouchCount() > 0;
  advance(50);
  fingerUp(p);
  settle();
  return taken;
}

bool UiDriver::tap(View* view) {
  if (!isVisibleOnScreen(view)) return false;
  settle();
  const QPointF p = visiblePart(view).center();
  // The tap must reach this view (or one inside it) through the real hit test.
  const auto stacked = Window::stackedWindows();
  View* hit = nullptr;
  for (auto it = stacked.crbegin(); it != stacked.crend() && !hit; ++it)
    hit = (*it)->hitTest((*it)->convertPointFrom(p, nullptr), nullptr);
  if (!hit || !(hit == view || hit->isDescendantOf(view) || view->isDescendantOf(hit))) return false;
  return tapAt(p);
}

bool UiDriver::tapText(const QString& text) { return tap(findByText(text)); }
bool UiDriver::tapAccessibilityLabel(const QString& label) { return tap(findByAccessibilityLabel(label)); }

bool UiDriver::doubleTap(View* view) {
  if (!tap(view)) return false;
  advance(100);
  return tap(view);
}

bool UiDriver::longPress(View* view, qint64 ms) {
  if (!isVisibleOnScreen(view)) return false;
  const QPointF p = view->convertPointTo(view->bounds().center(), nullptr);
  settle();
  fingerDown(p);
  const bool taken = Window::activeTouchCount() > 0;
  advance(ms);
  fingerUp(p);
  settle();
  return taken;
}

void UiDriver::swipe(const QPointF& from, const QPointF& delta, qint64 durationMs, int steps) {
  pan(from, delta, durationMs, steps);
}

void UiDriver::pan(const QPointF& from, const QPointF& delta, qint64 durationMs, int steps) {
  settle();
  steps = std::max(1, steps);
  fingerDown(from);
  for (int i = 1; i <= steps; ++i) {
    advance(durationMs / steps);
    fingerMove(from + delta * (double(i) / steps));
  }
  fingerUp(from + delta);
  settle();
}

void UiDriver::pinch(const QPointF& center, double fromSpread, double toSpread, qint64 durationMs, int steps) {
  settle();
  steps = std::max(1, steps);
  auto at = [&](double spread, int finger) { return center + QPointF((finger == 0 ? -spread : spread) / 2, 0); };
  Window::dispatchTouch(kFinger, TouchPhase::Began, at(fromSpread, 0));
  Window::dispatchTouch(kFinger + 1, TouchPhase::Began, at(fromSpread, 1));
  for (int i = 1; i <= steps; ++i) {
    advance(durationMs / steps);
    const double spread = fromSpread + (toSpread - fromSpread) * i / steps;
    Window::dispatchTouch(kFinger, TouchPhase::Moved, at(spread, 0));
    Window::dispatchTouch(kFinger + 1, TouchPhase::Moved, at(spread, 1));
  }
  Window::dispatchTouch(kFinger, TouchPhase::Ended, at(toSpread, 0));
  Window::dispatchTouch(kFinger + 1, TouchPhase::Ended, at(toSpread, 1));
  settle();
}

// ---------------------------------------------------------------- scrolling

void UiDriver::drag(ScrollView* sv, const QPointF& delta, const QPointF& velocity) {
  if (!sv) return;
  settle();
  sv->beginDragging();
  const int steps = 8;
  for (int i = 1; i <= steps; ++i) {
    advance(16);
    sv->dragTo(delta * (double(i) / steps));
  }
  sv->endDragging(velocity);
  settle();
}

void UiDriver::dragTo(ScrollView* sv, const QPointF& offset) {
  if (!sv) return;
  settle();
  sv->beginDragging();
  const QPointF start = sv->contentOffset();
  const QPointF lo = sv->minimumContentOffset(), hi = sv->maximumContentOffset();
  // The finger movement that rests the content at `offset` (past an edge it moves half).
  auto logical = [&](double want, double l, double h) {
    if (want < l) return sv->bounces() ? l - 2 * (l - want) : l;
    if (want > h) return sv->bounces() ? h + 2 * (want - h) : h;
    return want;
  };
  const QPointF target(logical(offset.x(), lo.x(), hi.x()), logical(offset.y(), lo.y(), hi.y()));
  sv->dragTo(start - target);
  sv->endDragging(QPointF());
  settle();
}

void UiDriver::pullToRefresh(ScrollView* sv, double distance) {
  if (!sv) return;
  dragTo(sv, QPointF(sv->contentOffset().x(), sv->minimumContentOffset().y() - distance));
}

// ---------------------------------------------------------------- typing

TextField* UiDriver::focusedField() const {
  for (const auto& w : Window::allWindows())
    if (w)
      if (auto* f = qobject_cast<TextField*>(w->firstResponder())) return f;
  return nullptr;
}

TextView* UiDriver::focusedTextView() const {
  for (const auto& w : Window::allWindows())
    if (w)
      if (auto* v = qobject_cast<TextView*>(w->firstResponder())) return v;
  return nullptr;
}

bool UiDriver::type(const QString& text) {
  TextField* f = focusedField();
  TextView* v = f ? nullptr : focusedTextView();
  if (!f && !v) return false;
  bool all = true;
  const auto ucs = text.toUcs4();
  for (char32_t c : ucs) {
    const QString one = QString::fromUcs4(&c, 1);
    if (f) {
      if (c == U'\n') f->pressReturn();
      else all = f->insertText(one) && all;
    } else if (v) {
      // Return is "\n" through the text view's pipeline, which may refuse it.
      all = (c == U'\n' ? v->pressReturn() : v->insertText(one)) && all;
    }
  }
  settle();
  return all;
}

bool UiDriver::paste(const QString& text) {
  if (TextField* f = focusedField()) return f->paste(text);
  TextView* v = focusedTextView();
  return v && v->paste(text);
}

void UiDriver::pressReturn() {
  if (TextField* f = focusedField()) f->pressReturn();
  else if (TextView* v = focusedTextView()) v->pressReturn();
  settle();
}

bool UiDriver::clear() {
  if (TextField* f = focusedField()) return f->clearButtonTapped();
  TextView* v = focusedTextView();
  if (!v) return false;
  return v->text().isEmpty() || v->replaceRange(0, int(v->text().size()), QString());
}

bool UiDriver::compose(const QString& preedit) {
  if (TextField* f = focusedField()) return f->setMarkedText(preedit);
  TextView* v = focusedTextView();
  return v && v->setMarkedText(preedit);
}

bool UiDriver::commit(const QString& text) {
  if (TextField* f = focusedField()) return f->commitMarkedText(text);
  TextView* v = focusedTextView();
  return v && v->commitMarkedText(text);
}

// ---------------------------------------------------------------- the app

void UiDriver::background() {
  Application::shared().resignActive();
  Application::shared().enterBackground();
  settle();
}

void UiDriver::foreground() {
  Application::shared().enterForeground();
  Application::shared().becomeActive();
  settle();
}

bool UiDriver::openUrl(const QString& url) {
  const bool handled = Application::shared().openUrl(QUrl(url));
  settle();
  return handled;
}

void UiDriver::memoryWarning() {
  Application::shared().memoryWarning();
  settle();
}

void UiDriver::remoteEvent(int subtype) {
  Application::shared().sendRemoteControlEvent(subtype);
  settle();
}

// ---------------------------------------------------------------- time

void UiDriver::advance(qint64 ms) {
  m_clock->advance(ms);
  settle();
}

void UiDriver::settle() {
  // Posted work may post more (layout after a completion, a completion after layout).
  for (int round = 0; round < 20; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

bool UiDriver::runUntil(const std::function<bool()>& condition, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return condition();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// ---------------------------------------------------------------- output

QImage UiDriver::render(View* view, double scale) const {
  const double s = scale > 0 ? scale : Device::profile().scale;
  return view ? renderView(view, s, false) : renderScreen(s, true);
}

QString UiDriver::savePng(const QString& folder, const QString& name, View* view) const {
  const QString path = QDir(folder).filePath(name.endsWith(QLatin1String(".png")) ? name : name + QStringLiteral(".png"));
  return ui::savePng(render(view), path) ? path : QString();
}

QString UiDriver::dumpTree(View* root) const {
  QString out;
  QTextStream s(&out);
  std::function<void(View*, int)> dump = [&](View* v, int depth) {
    const QRectF f = v->frame();
    s << QString(depth * 2, QLatin1Char(' ')) << v->metaObject()->className() << " (" << fmt(f.x()) << ", " << fmt(f.y())
      << ", " << fmt(f.width()) << ", " << fmt(f.height()) << ")";
    if (v->isHidden()) s << " hidden";
    if (v->alpha() != 1) s << " alpha=" << fmt(v->alpha());
    if (!v->visibleText().isEmpty()) s << " text=\"" << v->visibleText() << "\"";
    if (auto* iv = qobject_cast<ImageView*>(v); iv && !iv->image().name().isEmpty()) s << " image=" << iv->image().name();
    if (v->tag() != 0) s << " tag=" << v->tag();
    if (!v->View::accessibilityLabel().isEmpty()) s << " ax=\"" << v->View::accessibilityLabel() << "\"";
    s << "\n";
    for (View* c : v->subviews()) dump(c, depth + 1);
  };
  for (View* r : roots(root)) dump(r, 0);
  return out;
}

}  // namespace zq::ui
