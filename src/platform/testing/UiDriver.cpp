/*
 * Plays the user and the app's host against the view tree, and reads back what the screens show.
 * Searches walk the windows from the end of the stack, and gestures become timed touches through
 * the windows' dispatch or direct drags on a scroll view. Time is a virtual clock: advance() moves
 * it, and settle() then runs due clock work and the event loop until both are idle. Settling can
 * delete views, so code that holds a view across it watches it with a QPointer. Refused taps leave
 * their reason in m_lastFailure, and the reference checks at the end compare a rendering or a text
 * dump with a stored file.
 */
#include "platform/testing/UiDriver.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Control.h"
#include "platform/ui/FirstFrame.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QPointer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>
#include <algorithm>
#include <functional>

Q_LOGGING_CATEGORY(lcPictures, "zq.testing.pictures")

namespace zq::ui {

namespace {
// The touch identifier of the one finger that taps, presses and pans. pinch() takes the next
// number as well, since two touches down together must be told apart.
constexpr int kFinger = 7;

// Visits a view before its subviews, in subview order. When `visit` returns false the subtree
// below that view is skipped, but its siblings still get their turn; a search that wants to stop
// altogether must go on returning false once it has its result.
void walk(View* v, const std::function<bool(View*)>& visit) {
  if (!v || !visit(v)) return;
  const auto subs = v->subviews();
  for (View* s : subs) walk(s, visit);
}

// Ten significant digits without trailing zeros: 12.0 prints as "12" and 0.1 + 0.2 as "0.3". This
// keeps floating-point noise out of the tree dumps, which are compared as text.
QString fmt(double v) { return QString::number(v, 'g', 10); }

QString fmtRect(const QRectF& r) {
  return QStringLiteral("(%1, %2, %3, %4)").arg(fmt(r.x()), fmt(r.y()), fmt(r.width()), fmt(r.height()));
}

// A view as a failure message names it: class, text and frame on screen.
QString describe(const View* v) {
  QString d = QString::fromLatin1(v->metaObject()->className());
  const QString text = v->visibleText();
  // At most 40 characters of the text are shown, so a long text view does not swamp the message.
  // `v` must not be null.
  if (!text.isEmpty()) d += QStringLiteral(" \"%1\"").arg(text.left(40));
  return d + QStringLiteral(" at ") + fmtRect(v->convertRectTo(v->bounds(), nullptr));
}

// Whether `v` is, or inherits, the class `name`: full ("zq::ui::Label") or the short
// name after the last "::" ("Label").
bool isOfClass(const View* v, const QByteArray& name) {
  // A name holding "::" must equal the whole class name; a bare name may also match the last part.
  // "Label" matches "zq::ui::Label" but not "zq::ui::BigLabel", because the "::" is part of the
  // ending compared; "ui::Label" counts as full and so does not match "zq::ui::Label".
  const bool full = name.contains("::");
  // Going up the superclasses makes a base name find its subclasses. A class without Q_OBJECT has
  // no meta-object of its own and goes by the name of its nearest base that has one.
  for (const QMetaObject* m = v->metaObject(); m; m = m->superClass()) {
    const QByteArray cls(m->className());
    if (full ? cls == name : (cls == name || cls.endsWith(QByteArray(QByteArray("::") + name)))) return true;
  }
  return false;
}

// The part of `view` on screen: its bounds in screen points, cut by every clipping
// ancestor and by the screen.
QRectF visiblePart(const View* view) {
  // Ancestors that do not clip cut nothing, as their subviews may draw outside them. A row at y
  // 180 to 280 in a clipping list that covers 0 to 200 leaves 180 to 200. Once two areas do not
  // meet the result is empty and stays empty through the later cuts.
  QRectF visible = view->convertRectTo(view->bounds(), nullptr);
  for (const View* v = view->superview(); v; v = v->superview())
    if (v->clipsToBounds()) visible = visible.intersected(v->convertRectTo(v->bounds(), nullptr));
  const auto& p = Device::profile();
  return visible.intersected(QRectF(0, 0, p.width, p.height));
}
}  // namespace

// Animation mode and clock are global, so the previous mode is kept for the destructor. A virtual
// clock already installed is shared, not replaced, so work scheduled on it stays due; a clock
// installed here is owned here. Drivers that overlap must be destroyed in the reverse order of
// their making, or the wrong mode is put back.
UiDriver::UiDriver(AnimationMode mode) {
  m_previousMode = int(Animator::mode());
  Animator::setMode(mode == AnimationMode::Instant ? Animator::Mode::Instant : Animator::Mode::Timed);
  m_clock = std::dynamic_pointer_cast<VirtualClock>(Clock::current());
  if (!m_clock) {
    m_clock = std::make_shared<VirtualClock>();
    Clock::install(m_clock);
    m_ownsClock = true;
  }
  // As the app's host does: the keyboard follows first responders, posts its notices and
  // shows on rendered screens.
  Keyboard::shared();
}

UiDriver::~UiDriver() {
  Animator::setMode(Animator::Mode(m_previousMode));
  // Takes the clock out only if this driver installed it and it is still the current one; a clock
  // installed since then stays.
  if (m_ownsClock && Clock::current() == m_clock) Clock::install(nullptr);
}

VirtualClock& UiDriver::clock() const { return *m_clock; }

// A given root limits the search to its own tree. Without one the stack of windows is read from
// its end, the same order in which whyNotTappable() asks the windows for a hit, so a search meets
// first the window that would take the touch first.
QList<View*> UiDriver::roots(View* root) const {
  if (root) return {root};
  QList<View*> out;
  const auto stacked = Window::stackedWindows();
  for (auto it = stacked.crbegin(); it != stacked.crend(); ++it) out.append(*it);
  return out;
}

// ---------------------------------------------------------------- finding

View* UiDriver::findByText(const QString& text, View* root) const {
  // A match visible on screen wins over an earlier one that is not, as when the same title also
  // sits on a hidden screen. With no visible match the first one is still returned, so that
  // tapText() can report why it cannot be tapped instead of "not found".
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

// Unlike findByText(), this takes the first match in tree order whether it is visible or not.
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

// Parents come before their subviews, the roots themselves are included, and hidden views are not
// left out. The findAll functions filter this list, so they keep its order.
QList<View*> UiDriver::allViews(View* root) const {
  QList<View*> out;
  for (View* r : roots(root))
    walk(r, [&](View* v) {
      out.append(v);
      return true;
    });
  return out;
}

QList<View*> UiDriver::findAllByClass(const char* className, View* root) const {
  const QByteArray name(className);
  QList<View*> out;
  for (View* v : allViews(root))
    if (isOfClass(v, name)) out.append(v);
  return out;
}

QList<View*> UiDriver::findAllByText(const QString& text, View* root) const {
  QList<View*> out;
  for (View* v : allViews(root))
    if (v->visibleText() == text) out.append(v);
  return out;
}

QList<View*> UiDriver::findAllByText(const QRegularExpression& pattern, View* root) const {
  QList<View*> out;
  for (View* v : allViews(root)) {
    const QString text = v->visibleText();
    // Views without text are passed over, or a pattern such as ".*" would return every container.
    // The pattern may match anywhere in the text; anchor it with ^ and $ to match the whole.
    if (!text.isEmpty() && pattern.match(text).hasMatch()) out.append(v);
  }
  return out;
}

// Gives the live cell for a row, scrolling the row into view if it has no cell yet. A path out of
// range gives null before anything is scrolled.
TableViewCell* UiDriver::cellAt(TableView* table, const IndexPath& path) {
  if (!table || path.section < 0 || path.row < 0 || path.section >= table->numberOfSections() ||
      path.row >= table->numberOfRowsInSection(path.section))
    return nullptr;
  // settle() runs the event loop, which may close the screen and delete the table; the raw pointer
  // must not be used after it unless this one is still set.
  const QPointer<TableView> alive(table);
  settle();
  if (!alive) return nullptr;
  if (TableViewCell* cell = table->cellForRowAtIndexPath(path)) return cell;
  // Scrolled without animation and laid out at once, so the cell can be asked for without waiting
  // for clock time to pass.
  table->scrollToRowAtIndexPath(path, TableViewScrollPosition::None, false);
  table->layoutIfNeeded();
  settle();
  return alive ? table->cellForRowAtIndexPath(path) : nullptr;
}

// The same steps as for a table: range check, settle, look, scroll without animation, look again.
CollectionViewCell* UiDriver::cellAt(CollectionView* collection, const IndexPath& path) {
  if (!collection || path.section < 0 || path.row < 0 || path.section >= collection->numberOfSections() ||
      path.row >= collection->numberOfItemsInSection(path.section))
    return nullptr;
  const QPointer<CollectionView> alive(collection);
  settle();
  if (!alive) return nullptr;
  if (CollectionViewCell* cell = collection->cellForItemAtIndexPath(path)) return cell;
  collection->scrollToItemAtIndexPath(path, CollectionViewScrollPosition::None, false);
  collection->layoutIfNeeded();
  settle();
  return alive ? collection->cellForItemAtIndexPath(path) : nullptr;
}

View* UiDriver::findByPath(const QString& path, View* root) const {
  // One step is a class name with an optional index counted from 0.
  // "TableView/TableViewCell[2]/Label" is the first label in the third cell of the first table.
  static const QRegularExpression step(QStringLiteral("^([A-Za-z_:][A-Za-z0-9_:]*)(?:\\[(\\d+)\\])?$"));
  QList<View*> scope = roots(root);
  View* current = nullptr;
  // Empty parts are dropped, so "/A//B" means "A/B", and a path with no steps at all gives null.
  for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const auto m = step.match(part);
    if (!m.hasMatch()) return nullptr;
    const QByteArray cls = m.captured(1).toLatin1();
    const int index = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    QList<View*> matches;
    for (View* s : scope)
      walk(s, [&](View* v) {
        // A step matches at any depth below the scope, never the scope view itself, so a window
        // cannot be the first step. For the first step the index counts on through all the roots.
        if (v != s && isOfClass(v, cls)) matches.append(v);
        return true;
      });
    if (index >= matches.size()) return nullptr;
    // The choice is final: if the chosen view has nothing that matches the next step, the search
    // fails and does not go back to try another match.
    current = matches[index];
    scope = {current};
  }
  return current;
}

// ---------------------------------------------------------------- alerts

namespace {
AlertController* shownAlert() {
  AlertController* alert = AlertController::visibleAlert();
  // An alert counts as showing only when its view has been loaded and stands in a window that is
  // not hidden. The loaded state is asked before view() is touched.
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
  if (!alert) return fail(QStringLiteral("not found: no alert is showing"));
  Button* target = nullptr;
  // Only the alert's own tree is searched, so a button with the same title on the screen behind it
  // is not taken. The tap itself goes through tap() and meets the same checks as any other.
  walk(alert->view(), [&](View* v) {
    if (target) return false;
    if (auto* b = qobject_cast<Button*>(v); b && b->visibleText() == title) target = b;
    return !target;
  });
  if (!target) return fail(QStringLiteral("not found: the alert has no button \"%1\"").arg(title));
  return tap(target);
}

// Tells whether some part lies on screen with nothing hidden on the way up; a view covered by
// another one still counts as visible. Alpha is tested view by view and not multiplied: a view at
// 0.05 inside a parent at 0.05 passes.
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
        // An accessibility element stands for everything inside it, so its subviews are not listed
        // separately.
        return false;
      }
      return true;
    });
  // Reading order: top to bottom, then left to right.
  std::stable_sort(out.begin(), out.end(), [](View* a, View* b) {
    // Tops are compared exactly: an element at y 10 comes before one at y 10.5 even when it lies
    // further right. The stable sort keeps tree order for elements with the same corner.
    const QRectF ra = a->convertRectTo(a->bounds(), nullptr), rb = b->convertRectTo(b->bounds(), nullptr);
    if (ra.top() != rb.top()) return ra.top() < rb.top();
    return ra.left() < rb.left();
  });
  return out;
}

// ---------------------------------------------------------------- touches

void UiDriver::fingerDown(const QPointF& p) { Window::dispatchTouch(kFinger, TouchPhase::Began, p); }
// The raw finger steps neither settle nor check for a target. A caller building its own gesture
// moves the clock between them and must lift the finger at the end.
void UiDriver::fingerMove(const QPointF& p) { Window::dispatchTouch(kFinger, TouchPhase::Moved, p); }
void UiDriver::fingerUp(const QPointF& p) { Window::dispatchTouch(kFinger, TouchPhase::Ended, p); }

// Returns false in every case, so a caller can record the reason and leave in one statement.
bool UiDriver::fail(const QString& why) {
  m_lastFailure = why;
  return false;
}

bool UiDriver::failGone() { return fail(QStringLiteral("gone: the view was deleted while the screens settled")); }

bool UiDriver::tapAt(const QPointF& p) {
  m_lastFailure.clear();
  settle();
  fingerDown(p);
  // Read while the finger is still down, since lifting it ends the touch. The finger is lifted
  // even when nothing took it, and the failure is reported afterwards.
  const bool taken = Window::activeTouchCount() > 0;
  advance(50);
  fingerUp(p);
  settle();
  if (!taken) return fail(QStringLiteral("no view took the touch at (%1, %2)").arg(fmt(p.x()), fmt(p.y())));
  return true;
}

// An empty result means the view can be tapped at `*point`. The tests run from the general to the
// particular (window, hidden, off screen, disabled, covered), so the message names the first
// obstacle rather than a consequence of it. The point is written before the keyboard and hit
// tests, so it may be set although a reason is returned.
QString UiDriver::whyNotTappable(View* view, QPointF* point) const {
  if (!view) return QStringLiteral("not found");
  Window* w = view->window();
  if (!w) return QStringLiteral("not in a window: ") + describe(view);
  if (w->isHidden()) return QStringLiteral("hidden: the window of ") + describe(view) + QStringLiteral(" is hidden");
  for (const View* v = view; v; v = v->superview()) {
    const QString who = v == view ? QStringLiteral("the view") : QStringLiteral("its ancestor ") + describe(v);
    if (v->isHidden()) return QStringLiteral("hidden: ") + who + QStringLiteral(" is hidden (") + describe(view) + ")";
    if (v->alpha() <= 0.01)
      return QStringLiteral("hidden: ") + who + QStringLiteral(" has alpha ") + fmt(v->alpha()) + " (" + describe(view) + ")";
  }
  const QRectF visible = visiblePart(view);
  if (visible.width() <= 0 || visible.height() <= 0) {
    const auto& profile = Device::profile();
    const QRectF onScreen = view->convertRectTo(view->bounds(), nullptr);
    // Three cases of nothing visible: off the screen altogether, cut away by one ancestor, or cut
    // away by several together. For the last, a view from x 0 to 100 under one ancestor clipping
    // to 0–40 and another clipping to 60–100 touches each of them, yet nothing is left.
    if (!onScreen.intersects(QRectF(0, 0, profile.width, profile.height)))
      return QStringLiteral("outside the window: ") + describe(view);
    for (const View* v = view->superview(); v; v = v->superview())
      if (v->clipsToBounds() && !onScreen.intersects(v->convertRectTo(v->bounds(), nullptr)))
        return QStringLiteral("outside the window: ") + describe(view) + QStringLiteral(" is clipped away by ") + describe(v);
    return QStringLiteral("outside the window: ") + describe(view) + QStringLiteral(" has no visible part");
  }
  // A control that is not enabled blocks the tap from any level, so the whole chain is looked at
  // and not just the view.
  for (const View* v = view; v; v = v->superview()) {
    if (auto* c = qobject_cast<const Control*>(v); c && !c->isEnabled())
      return QStringLiteral("disabled: ") + (v == view ? QString() : QStringLiteral("its ancestor ")) + describe(v) +
             QStringLiteral(" is not enabled");
  }
  // The centre of the visible part, not of the view: a row at y 180 to 280 in a list that ends at
  // 200 is tapped at 190, as its own centre, 230, lies outside the list.
  const QPointF p = visible.center();
  if (point) *point = p;
  // The on-screen keyboard lies above every window.
  if (Keyboard* keyboard = Keyboard::existing(); keyboard && keyboard->coversPoint(p))
    return QStringLiteral("covered by the on-screen keyboard (tapping ") + describe(view) + ")";
  // The tap must reach this view (or one inside it, or the ancestor that takes touches
  // for a view without interaction) through the real hit test.
  const auto stacked = Window::stackedWindows();
  View* hit = nullptr;
  // The first window from the end of the stack that returns a view ends the search. Each window is
  // asked in its own coordinates, hence the conversion from the screen point.
  for (auto it = stacked.crbegin(); it != stacked.crend() && !hit; ++it)
    hit = (*it)->hitTest((*it)->convertPointFrom(p, nullptr), nullptr);
  // A hit inside the view is as good as the view itself, such as a label within a cell.
  if (hit && (hit == view || hit->isDescendantOf(view))) return {};
  if (hit && view->isDescendantOf(hit) && !view->isUserInteractionEnabled()) {
    // A view that takes no touches itself (a label) is tapped through the view under it,
    // unless an ancestor on the way turns touches off for its whole subtree.
    bool through = true;
    for (const View* v = view->superview(); v && v != hit; v = v->superview()) through = through && v->isUserInteractionEnabled();
    if (through) return {};
  }
  // Reached only after the hit test went elsewhere. An ancestor with interaction off explains that
  // better than "covered by" whatever lay behind, so it is looked for first.
  for (const View* v = view->superview(); v; v = v->superview())
    if (!v->isUserInteractionEnabled())
      return QStringLiteral("disabled: user interaction is off on its ancestor ") + describe(v);
  if (!hit) return QStringLiteral("nothing takes touches at the centre of ") + describe(view);
  return QStringLiteral("covered by ") + describe(hit) + QStringLiteral(" (tapping ") + describe(view) + ")";
}

bool UiDriver::tap(View* view) {
  // Settling runs the event loop, which may close the view's screen and delete the view.
  const QPointer<View> alive(view);
  settle();
  // Tells a view that was deleted from one that was null to begin with; the null goes on to
  // whyNotTappable(), which reports it as "not found".
  if (view && !alive) return failGone();
  QPointF p;
  const QString why = whyNotTappable(view, &p);
  if (!why.isEmpty()) return fail(why);
  return tapAt(p);
}

bool UiDriver::tapText(const QString& text) {
  View* v = findByText(text);
  if (!v) return fail(QStringLiteral("not found: no view shows the text \"%1\"").arg(text));
  return tap(v);
}

bool UiDriver::tapAccessibilityLabel(const QString& label) {
  View* v = findByAccessibilityLabel(label);
  if (!v) return fail(QStringLiteral("not found: no view has the accessibility label \"%1\"").arg(label));
  return tap(v);
}

bool UiDriver::doubleTap(View* view) {
  if (!tap(view)) return false;
  // With the 50 ms that tapAt() holds the finger down, the second touch begins 150 ms after the
  // first one began.
  advance(100);
  return tap(view);
}

bool UiDriver::longPress(View* view, qint64 ms) {
  const QPointer<View> alive(view);
  settle();
  if (view && !alive) return failGone();
  QPointF tappable;
  const QString why = whyNotTappable(view, &tappable);
  if (!why.isEmpty()) return fail(why);
  m_lastFailure.clear();
  const QPointF p = view->convertPointTo(view->bounds().center(), nullptr);
  settle();
  if (!alive) return failGone();
  fingerDown(p);
  const bool taken = Window::activeTouchCount() > 0;
  // The finger rests in place while the clock moves, so timers that fall due within `ms` run
  // before it is lifted.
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
  // At least one step, as the duration is divided by this number. The division is in whole
  // milliseconds: 300 ms in 8 steps advances 37 ms each time, 296 in all.
  steps = std::max(1, steps);
  fingerDown(from);
  for (int i = 1; i <= steps; ++i) {
    advance(durationMs / steps);
    // Each position is worked out from the start, so no rounding error adds up, and the last one
    // (i equal to steps) is the point where the finger is lifted.
    fingerMove(from + delta * (double(i) / steps));
  }
  fingerUp(from + delta);
  settle();
}

void UiDriver::pinch(const QPointF& center, double fromSpread, double toSpread, qint64 durationMs, int steps) {
  settle();
  steps = std::max(1, steps);
  // The spread is the full distance between two fingers on a horizontal line: around x 100 a
  // spread of 40 puts them at 80 and 120.
  auto at = [&](double spread, int finger) { return center + QPointF((finger == 0 ? -spread : spread) / 2, 0); };
  Window::dispatchTouch(kFinger, TouchPhase::Began, at(fromSpread, 0));
  Window::dispatchTouch(kFinger + 1, TouchPhase::Began, at(fromSpread, 1));
  for (int i = 1; i <= steps; ++i) {
    advance(durationMs / steps);
    // Goes evenly from one spread to the other: 40 to 120 in 4 steps gives 60, 80, 100 and 120.
    // Both fingers move at the same clock time.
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
  // Works on the scroll view's own drag calls, not through touches, so nothing that covers the
  // view can stop it. A null view leaves this pointer null and ends the drag before it begins.
  const QPointer<ScrollView> alive(sv);
  settle();
  if (!alive) return;
  sv->beginDragging();
  const int steps = 8;
  for (int i = 1; i <= steps; ++i) {
    // Eight steps of 16 ms make 128 ms in all. Each advance settles, so the view is checked again
    // before it is touched.
    advance(16);
    if (!alive) return;
    // The argument is the finger's whole travel since beginDragging(), not the distance since the
    // last step.
    sv->dragTo(delta * (double(i) / steps));
  }
  sv->endDragging(velocity);
  settle();
}

void UiDriver::dragTo(ScrollView* sv, const QPointF& offset) {
  const QPointer<ScrollView> alive(sv);
  settle();
  if (!alive) return;
  sv->beginDragging();
  const QPointF start = sv->contentOffset();
  const QPointF lo = sv->minimumContentOffset(), hi = sv->maximumContentOffset();
  // The finger movement that rests the content at `offset` (past an edge it moves half).
  auto logical = [&](double want, double l, double h) {
    // Past an edge the finger has to go twice as far as the content. With the edge at 0, an offset
    // of -60 gives -120, which the halving brings back to -60. A view that does not bounce stops
    // at its edge, so the wish is cut to it.
    if (want < l) return sv->bounces() ? l - 2 * (l - want) : l;
    if (want > h) return sv->bounces() ? h + 2 * (want - h) : h;
    return want;
  };
  const QPointF target(logical(offset.x(), lo.x(), hi.x()), logical(offset.y(), lo.y(), hi.y()));
  // Content follows the finger while the offset runs against it, hence start minus target: to get
  // from offset 0 to 100 the finger moves by -100.
  sv->dragTo(start - target);
  sv->endDragging(QPointF());
  settle();
}

void UiDriver::pullToRefresh(ScrollView* sv, double distance) {
  if (!sv) return;
  // `distance` is how far the content rests below its top edge, not the finger's travel; dragTo()
  // works that out. The horizontal offset is kept.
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
  // The receiver is chosen once, before the first character: if a return moves the focus, the rest
  // of the text still goes here. A text field is preferred to a text view.
  TextView* v = f ? nullptr : focusedTextView();
  if (!f && !v) return false;
  bool all = true;
  // Typed by code point, so that a character outside the basic plane, such as an emoji, which
  // takes two UTF-16 units, arrives in one piece.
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
  // An empty text view is already clear, so it counts as success without an edit that its pipeline
  // could refuse.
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
  // Active state is given up before the background is entered, and foreground() goes back in the
  // mirrored order. The loop is settled after both steps, so work they post runs with the app in
  // its final state.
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
  // The answer is taken before settling: it tells whether the link was accepted, while the screens
  // it opens come up during settle().
  const bool handled = Application::shared().openUrlText(url);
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

namespace {
// Counts the events delivered to any object of the main thread while it is installed.
class EventCounter : public QObject {
 public:
  EventCounter() { QCoreApplication::instance()->installEventFilter(this); }
  ~EventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  // Returning false lets every event go on to its receiver; the filter only counts.
  bool eventFilter(QObject*, QEvent*) override {
    ++count;
    return false;
  }
  int count = 0;
};
}  // namespace

// Returns true once everything is idle, and false if 200 rounds still found work, as with
// something that keeps posting itself anew. Without an application object it returns true at once
// and leaves due clock work alone.
bool UiDriver::settle() {
  if (!QCoreApplication::instance()) return true;
  // Posted work may post more (layout after a completion, a completion after layout), and
  // clock work due now may post more again: run rounds until one finds nothing to do.
  EventCounter events;
  constexpr int kMaxRounds = 200;
  for (int round = 0; round < kMaxRounds; ++round) {
    const int before = events.count;
    const bool clockWork = m_clock->dueCount() > 0;
    // Advancing by 0 runs what is due now without moving the time.
    if (clockWork) m_clock->advance(0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Objects given to deleteLater() are deleted here. Qt does not deliver these events through
    // the plain calls above when no event loop is running around them, so they are asked for by
    // type. This is the point at which a view held by a caller can go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (showFirstFrame()) continue;  // the work it hands over runs in the next round
    // All three must hold: no clock work ran, no event was delivered and nothing has become due
    // meanwhile. A round that did something is therefore followed by at least one more.
    if (!clockWork && events.count == before && m_clock->dueCount() == 0) return true;
  }
  return false;
}

bool UiDriver::showFirstFrame() const {
  // Where the host paints its first frame: after a turn of the loop with a window to show.
  if (m_firstFrameHeld || FirstFrame::isShown() || !Window::keyWindow()) return false;
  FirstFrame::markShown();
  return true;
}

bool UiDriver::runUntil(const std::function<bool()>& condition, int timeoutMs) {
  // Measured in real time; the virtual clock does not move here. This suits work that finishes
  // outside the clock, such as on another thread. A timeout of -1 never expires.
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    // The condition is asked once more, as the last round of events may have fulfilled it just as
    // the time ran out.
    if (deadline.hasExpired()) return condition();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    showFirstFrame();
  }
  return true;
}

// ---------------------------------------------------------------- output

QImage UiDriver::render(View* view, double scale) const {
  const double s = scale > 0 ? scale : Device::profile().scale;
  return view ? renderView(view, s, false) : renderScreen(s, true);
}

// Holds the status bar at one fixed time for as long as the object lives, so pictures taken at
// different moments do not differ in it.
UiDriver::PictureTime::PictureTime() { StatusBar::setFixedTimeText(QString::fromLatin1(kPictureTime)); }
UiDriver::PictureTime::~PictureTime() { StatusBar::setFixedTimeText(QString()); }

QImage UiDriver::picture(View* view) const {
  const PictureTime fixedTime;
  // Where no window draws, the screen's picture is white, as a cell's is.
  const QImage drawn = view ? render(view) : renderScreen(Device::profile().scale, true, Qt::white);
  QColor ground = Qt::white;
  // A view drawn alone may be transparent, so it is laid on the colour of its nearest ancestor
  // with a fully opaque background. Translucent backgrounds are passed over, not blended, and
  // without an opaque one the ground stays white.
  for (View* v = view ? view->superview() : nullptr; v; v = v->superview())
    if (v->backgroundColor().isValid() && v->backgroundColor().alpha() == 255) {
      ground = v->backgroundColor();
      break;
    }
  QImage out(drawn.size(), QImage::Format_ARGB32_Premultiplied);
  out.setDotsPerMeterX(drawn.dotsPerMeterX());
  out.setDotsPerMeterY(drawn.dotsPerMeterY());
  out.fill(ground);
  QPainter p(&out);
  p.drawImage(0, 0, drawn);
  p.end();
  return out;
}

QString UiDriver::savePng(const QString& folder, const QString& name, View* view) const {
  const QString path = QDir(folder).filePath(name.endsWith(QLatin1String(".png")) ? name : name + QStringLiteral(".png"));
  // The fixed metrics give every letter and digit one width and draw each in a cell of its
  // own: a picture drawn with them shows text as no user sees it.
  if (dynamic_cast<const FixedMetrics*>(&TextMetrics::shared())) {
    qCCritical(lcPictures).noquote() << "refused to save" << path << "while the fixed text metrics are installed";
    return QString();
  }
  // `ui::` is needed: the plain name would find this member, not the free function. checkPng()
  // calls the free function directly, so the refusal above does not apply to reference images.
  return ui::savePng(picture(view), path) ? path : QString();
}

QString UiDriver::dumpTree(View* root) const {
  QString out;
  QTextStream s(&out);
  // A std::function, so that the lambda can call itself by name.
  std::function<void(View*, int)> dump = [&](View* v, int depth) {
    const QRectF f = v->frame();
    // A line reads, for example, "  zq::ui::Label (16, 20, 120, 24) text="Sign in" tag=3", with
    // two spaces for each level. Stored reference trees hold this text, so a change of format
    // makes checkTree() fail until they are recorded again.
    s << QString(depth * 2, QLatin1Char(' ')) << v->metaObject()->className() << " (" << fmt(f.x()) << ", " << fmt(f.y())
      << ", " << fmt(f.width()) << ", " << fmt(f.height()) << ")";
    if (v->isHidden()) s << " hidden";
    if (v->alpha() != 1) s << " alpha=" << fmt(v->alpha());
    if (!v->visibleText().isEmpty()) s << " text=\"" << v->visibleText() << "\"";
    if (auto* iv = qobject_cast<ImageView*>(v); iv && !iv->image().name().isEmpty()) s << " image=" << iv->image().name();
    if (v->tag() != 0) s << " tag=" << v->tag();
    // The qualified call takes View's own version even where a subclass overrides it, so a label
    // worked out by an override does not show up here.
    if (!v->View::accessibilityLabel().isEmpty()) s << " ax=\"" << v->View::accessibilityLabel() << "\"";
    s << "\n";
    for (View* c : v->subviews()) dump(c, depth + 1);
  };
  for (View* r : roots(root)) dump(r, 0);
  return out;
}

// ---------------------------------------------------------------- reference checks

namespace {
// The value is read as a number: "yes" gives 0 and the checks go on comparing.
bool updatingReferences() { return qEnvironmentVariableIntValue("ZQ_UPDATE_REFERENCES") == 1; }

bool writeText(const QString& path, const QString& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(text.toUtf8()) >= 0;
}

const char* kRefreshHint = "run the test with ZQ_UPDATE_REFERENCES=1 to record what it shows now";
}  // namespace

void UiDriver::setReferenceFolders(const QString& referenceFolder, const QString& outputFolder) {
  m_referenceFolder = referenceFolder;
  m_outputFolder = outputFolder;
}

UiDriver::ImageDifference UiDriver::compareImages(const QImage& expected, const QImage& actual, int tolerance) {
  ImageDifference d;
  // Pictures of different size are not compared at all: the counts keep their initial values and
  // no difference picture is made.
  d.sameSize = expected.size() == actual.size();
  if (!d.sameSize) return d;
  // Both are brought to one 32-bit format, because the loop reads the scan lines as QRgb values.
  const QImage a = expected.convertToFormat(QImage::Format_ARGB32);
  const QImage b = actual.convertToFormat(QImage::Format_ARGB32);
  d.diff = QImage(b.size(), QImage::Format_ARGB32);
  for (int y = 0; y < b.height(); ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(d.diff.scanLine(y));
    for (int x = 0; x < b.width(); ++x) {
      const QRgb pa = ra[x], pb = rb[x];
      // The largest difference in a single channel, not the sum: (200, 100, 50) against (203, 98,
      // 50) gives 3, which passes with a tolerance of 3 and counts with 2.
      const int delta = std::max({std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                                  std::abs(qBlue(pa) - qBlue(pb)), std::abs(qAlpha(pa) - qAlpha(pb))});
      // Taken before the tolerance test, so it also tells how far off the accepted pixels are.
      d.maxDelta = std::max(d.maxDelta, delta);
      if (delta > tolerance) {
        ++d.differing;
        out[x] = qRgb(255, 0, 0);
      } else {
        // A faded grey copy keeps the screen readable around the red.
        const int g = 255 - (255 - qGray(pb)) / 4;
        // The greys run from 192 for black to 255 for white, pale enough for the red to stand out.
        out[x] = qRgb(g, g, g);
      }
    }
  }
  return d;
}

UiDriver::Check UiDriver::checkPng(const QString& name, View* view, int tolerance, double maxDifferingFraction) const {
  Check check;
  if (m_referenceFolder.isEmpty()) {
    check.message = QStringLiteral("no reference folder: call setReferenceFolders first");
    return check;
  }
  const QImage actual = render(view);
  const QString refPath = QDir(m_referenceFolder).filePath(name + QStringLiteral(".png"));
  // In this mode the picture becomes the new reference and nothing is compared; the check passes
  // whenever the file could be written.
  if (updatingReferences()) {
    check.matches = ui::savePng(actual, refPath);
    if (!check.matches) check.message = QStringLiteral("cannot write the reference ") + refPath;
    return check;
  }
  const QString outDir = m_outputFolder.isEmpty() ? QDir::tempPath() : m_outputFolder;
  const QString actualPath = QDir(outDir).filePath(name + QStringLiteral(".actual.png"));
  const QImage expected(refPath);
  if (expected.isNull()) {
    ui::savePng(actual, actualPath);
    check.message = QStringLiteral("no reference image %1 (what the test saw: %2); %3").arg(refPath, actualPath,
                                                                                           QLatin1String(kRefreshHint));
    return check;
  }
  const ImageDifference d = compareImages(expected, actual, tolerance);
  if (!d.sameSize) {
    ui::savePng(actual, actualPath);
    check.message = QStringLiteral("size %1×%2 differs from the reference %3 (%4×%5); saw %6")
                        .arg(actual.width())
                        .arg(actual.height())
                        .arg(refPath)
                        .arg(expected.width())
                        .arg(expected.height())
                        .arg(actualPath);
    return check;
  }
  const double total = double(actual.width()) * actual.height();
  // A 200×100 picture with a fraction of 0.01 may have up to 200 pixels beyond the tolerance; with
  // 0 there may be none.
  if (d.differing <= maxDifferingFraction * total) {
    check.matches = true;
    return check;
  }
  const QString diffPath = QDir(outDir).filePath(name + QStringLiteral(".diff.png"));
  ui::savePng(actual, actualPath);
  ui::savePng(d.diff, diffPath);
  check.message = QStringLiteral("%1 of %2 pixels differ from %3 by more than %4 (largest difference %5); saw %6, "
                                 "differences in red in %7; if the change is meant, %8")
                      .arg(d.differing)
                      .arg(qint64(total))
                      .arg(refPath)
                      .arg(tolerance)
                      .arg(d.maxDelta)
                      .arg(actualPath, diffPath, QLatin1String(kRefreshHint));
  return check;
}

UiDriver::Check UiDriver::checkTree(const QString& name, View* root) const {
  Check check;
  if (m_referenceFolder.isEmpty()) {
    check.message = QStringLiteral("no reference folder: call setReferenceFolders first");
    return check;
  }
  const QString actual = dumpTree(root);
  const QString refPath = QDir(m_referenceFolder).filePath(name + QStringLiteral(".tree.txt"));
  if (updatingReferences()) {
    check.matches = writeText(refPath, actual);
    if (!check.matches) check.message = QStringLiteral("cannot write the reference ") + refPath;
    return check;
  }
  QFile f(refPath);
  const QString outDir = m_outputFolder.isEmpty() ? QDir::tempPath() : m_outputFolder;
  const QString actualPath = QDir(outDir).filePath(name + QStringLiteral(".actual.tree.txt"));
  if (!f.open(QIODevice::ReadOnly)) {
    writeText(actualPath, actual);
    check.message = QStringLiteral("no reference tree %1 (what the test saw: %2); %3").arg(refPath, actualPath,
                                                                                          QLatin1String(kRefreshHint));
    return check;
  }
  // Read and written as UTF-8 without line-end translation and compared exactly, so a reference
  // saved with CRLF line ends does not match.
  const QString expected = QString::fromUtf8(f.readAll());
  if (expected == actual) {
    check.matches = true;
    return check;
  }
  writeText(actualPath, actual);
  const QStringList e = expected.split(QLatin1Char('\n')), a = actual.split(QLatin1Char('\n'));
  int line = 0;
  while (line < e.size() && line < a.size() && e[line] == a[line]) ++line;
  check.message = QStringLiteral("the tree differs from %1 at line %2:\n  expected: %3\n  actual:   %4\nsaw %5; if the "
                                 "change is meant, %6")
                      .arg(refPath)
                      .arg(line + 1)
                      .arg(e.value(line, QStringLiteral("(end)")), a.value(line, QStringLiteral("(end)")), actualPath,
                           QLatin1String(kRefreshHint));
  return check;
}

}  // namespace zq::ui
