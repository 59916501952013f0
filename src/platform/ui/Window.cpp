/*
 * Keeps the list of live windows, decides which one is key, and routes fingers and keys into them.
 * When a finger comes down, the windows are hit-tested from the top one down, and the record made
 * then carries the finger's later phases to the same view and gesture recognisers until it lifts
 * or is cancelled. Recognisers hear a phase before the view does, and their state changes come
 * back through recognizerDidChange, which can cancel the view's touch or release a held began.
 * Redraw requests from windows, views and the status bar gather in one pending area that the host
 * takes when it draws. This state is shared by the whole process and has no locks, so the calls
 * belong on one thread.
 */
#include "platform/ui/Window.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ViewController.h"

#include <QTimeZone>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace zq::ui {

namespace {

QList<QPointer<Window>>& windows() {
  static QList<QPointer<Window>> list;
  return list;
}
QPointer<Window>& keyWindowRef() {
  static QPointer<Window> key;
  return key;
}
// A QPointer reads null both for a hook given no owner and for one whose owner has died. hasOwner
// tells them apart: the first keeps running, the second is erased at the next key change.
struct KeyHook {
  bool hasOwner;
  QPointer<QObject> owner;
  std::function<void(Window*)> fn;
};
std::vector<KeyHook>& keyHooks() {
  static std::vector<KeyHook> hooks;
  return hooks;
}
std::vector<std::pair<QPointer<QObject>, std::function<void(Window*, Responder*)>>>& responderHooks() {
  static std::vector<std::pair<QPointer<QObject>, std::function<void(Window*, Responder*)>>> hooks;
  return hooks;
}
std::function<void()>& displayHandler() {
  static std::function<void()> handler;
  return handler;
}
// What the requests asked to redraw since the host last took it.
struct ChangedArea {
  // Starts true, so the first take reports the whole screen even if nothing has asked for a redraw
  // yet.
  bool whole = true;
  QRectF rect;
};
ChangedArea& changedArea() {
  static ChangedArea area;
  return area;
}
quint64 g_showCounter = 0;

// As the system does when the key window goes (hidden or deleted): the topmost visible
// window left becomes key, so pop-ups, tips and the keyboard find the window the user sees.
void passKeyToTopmostWindow() {
  // The caller clears the key reference first; with a key window still set this does nothing.
  if (keyWindowRef()) return;
  if (const QList<Window*> stacked = Window::stackedWindows(); !stacked.isEmpty()) stacked.last()->makeKey();
}

double windowNowSeconds() { return double(Clock::current()->mediaTimeMs()) / 1000.0; }

// One finger down, with what has been delivered to its view so far.
struct ActiveTouch {
  // Recognisers keep raw pointers to the Touch. Held through a unique_ptr, it stays at the same
  // address when this record is moved into the table.
  std::unique_ptr<Touch> touch;
  // Moves, ends and cancels are passed to the view only once this is set, so a view never gets
  // them without a began.
  bool beganDelivered = false;
  bool viewCancelled = false;  // a recogniser took the touch; the view hears no more
  bool waitingForDelay = false;
  quint64 delayTimer = 0;
};

// A std::map keeps references to its entries valid while other fingers come and go, which
// dispatchTouch relies on when callbacks run in the middle of it.
std::map<int, ActiveTouch>& activeTouches() {
  static std::map<int, ActiveTouch> touches;
  return touches;
}

// Fingers on the on-screen keyboard, with the key each came down on.
std::map<int, std::optional<Keyboard::Key>>& keyboardTouches() {
  // An empty key means the finger came down on the keyboard but not on a key. The entry still
  // matters, because it keeps the finger's later phases from the views.
  static std::map<int, std::optional<Keyboard::Key>> touches;
  return touches;
}

// A negative time means no tap has ended yet. The time is that of the lift, so the multi-tap
// interval runs from one lift to the next touch down.
struct LastTap {
  double time = -1;
  QPointF point;
  int count = 0;
} g_lastTap;

constexpr double kContentTouchDelay = 0.15;  // seconds a scroll view holds content touches
constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapSlack = 10;

// The delay a scroll view puts on touches of its content: a view tells through the
// property bag key "zq.delaysContentTouches" (set by ScrollView while it can scroll).
// A view that never lets its scroll view take its touches ("zq.touchesNeverDelayed",
// a table's section index) gets them at once.
bool contentTouchesDelayed(View* hit, const QPointF& windowPoint, Window* window) {
  if (hit && hit->associated().value<bool>("zq.touchesNeverDelayed", false)) return false;
  // A control that a drag from here moves (a slider's thumb) gets the finger at once.
  for (View* v = hit; v; v = v->superview())
    if (auto* control = qobject_cast<Control*>(v))
      if (control->tracksDragsAt(control->convertPointFrom(windowPoint, window))) return false;
  // Starts above the hit view: a scroll view touched directly does not delay its own touch, only
  // those of views inside it.
  for (View* v = hit ? hit->superview() : nullptr; v; v = v->superview())
    if (v->associated().value<bool>("zq.delaysContentTouches", false)) return true;
  return false;
}

bool recognizerHoldsBegan(const Touch& t) {
  for (const auto& r : t.gestureRecognizers)
    if (r && r->delaysTouchesBegan() && r->state() == GestureState::Possible) return true;
  return false;
}

// A touch whose view is null or was cancelled is dropped here, so callers need not check for
// either.
void deliver(ActiveTouch& at, TouchPhase phase, TouchEvent* event) {
  View* v = at.touch->view;
  if (!v || at.viewCancelled) return;
  const TouchSet set{at.touch.get()};
  switch (phase) {
    // The flag goes up before the call, so a flush set off from inside touchesBegan cannot deliver
    // a second began.
    case TouchPhase::Began: at.beganDelivered = true; v->touchesBegan(set, event); break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: v->touchesMoved(set, event); break;
    case TouchPhase::Ended: v->touchesEnded(set, event); break;
    case TouchPhase::Cancelled: v->touchesCancelled(set, event); break;
  }
}

// Sends the held began once nothing holds it any more. It is tried at touch down, when the scroll
// delay ends and when a recogniser fails. If the delay ends while a holding recogniser is still
// possible, nothing is sent, and that recogniser's failure triggers the next try.
void flushHeldBegan(ActiveTouch& at) {
  if (at.beganDelivered || at.viewCancelled || at.waitingForDelay || recognizerHoldsBegan(*at.touch)) return;
  TouchEvent event;
  event.touches = {at.touch.get()};
  event.timestamp = windowNowSeconds();
  deliver(at, TouchPhase::Began, &event);
}

}  // namespace

Window::Window(QObject* parent) : View(parent) {
  const auto& p = Device::profile();
  setFrame(QRectF(0, 0, p.width, p.height));
  // A new window is registered but stays out of stackedWindows, and so gets no touches, until it
  // is shown.
  setHidden(true);
  windows().append(this);
}

Window::~Window() {
  // Must come before the key is passed on: during this destructor the window's QPointer is not yet
  // null, so a visible window would still be listed and could be made key again.
  windows().removeAll(this);
  windows().removeAll(QPointer<Window>());
  if (keyWindowRef() == this) {
    keyWindowRef() = nullptr;
    passKeyToTopmostWindow();
  }
  // The fingers stay in the table until they lift, but with no view deliver drops whatever
  // follows.
  for (auto& [id, at] : activeTouches())
    if (at.touch->window == this) at.touch->view = nullptr;
}

void Window::setWindowLevel(double level) {
  m_level = level;
  requestDisplay();
}

void Window::setWindowHidden(bool hidden) {
  if (hidden == isHidden()) return;
  // A fresh number at each showing puts a window that is hidden and shown again above the others
  // of its level.
  if (!hidden) m_showOrder = ++g_showCounter;
  setHidden(hidden);
  // Runs after setHidden, so the search for the next key window already leaves this one out.
  if (hidden && keyWindowRef() == this) {
    keyWindowRef() = nullptr;
    passKeyToTopmostWindow();
  }
  // Works on a copy, because an observer may add another one while the loop runs. Entries with
  // dead owners are skipped here and erased afterwards.
  auto observers = m_hiddenObservers;
  for (auto& [owner, fn] : observers)
    if (owner) fn(hidden);
  std::erase_if(m_hiddenObservers, [](const auto& e) { return !e.first; });
  if (!hidden) setNeedsLayout();
  requestDisplay();
}

void Window::observeHidden(QObject* owner, HiddenObserver observer) {
  // Without an owner the window itself stands in, so the observer lasts as long as the window.
  m_hiddenObservers.emplace_back(owner ? owner : this, std::move(observer));
}

void Window::makeKeyAndVisible() {
  setWindowHidden(false);
  makeKey();
}

void Window::makeKey() {
  if (keyWindowRef() == this) return;
  // Set before the hooks run, so a hook that asks for the key window gets the new one. The hooks
  // are copied first, since one of them may register another.
  keyWindowRef() = this;
  std::erase_if(keyHooks(), [](const KeyHook& h) { return h.hasOwner && !h.owner; });
  const auto hooks = keyHooks();
  for (const auto& h : hooks)
    if (!h.hasOwner || h.owner) h.fn(this);
}

void Window::resignKey() {
  // Leaves no key window at all; unlike hiding or deleting the window, this does not pass the key
  // on.
  if (keyWindowRef() == this) keyWindowRef() = nullptr;
}

bool Window::isKeyWindow() const { return keyWindowRef() == this; }

void Window::setRootView(View* view) {
  if (view == m_rootView) return;
  if (View* old = m_rootView) {
    old->removeFromSuperview();
    // The window disposes of the root view it replaces. Deferred deletion lets a view be replaced
    // from within one of its own handlers.
    old->deleteLater();
  }
  m_rootView = view;
  if (!view) return;
  view->setFrame(bounds());
  view->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
  // Index 0 keeps the root view beneath any subviews added to the window directly.
  insertSubview(view, 0);
}

// True means the window has no responder left to hold up the caller; false comes only from a
// responder that refuses without force.
bool Window::endEditing(bool force) {
  Responder* fr = m_firstResponder;
  if (!fr) return true;
  const bool resigned = fr->resignFirstResponder();
  if (!resigned && force) m_firstResponder = nullptr;
  return resigned || force;
}

const QList<QPointer<Window>>& Window::allWindows() {
  windows().removeAll(QPointer<Window>());
  // This is the live list, which changes as windows are created or destroyed. Copy it before
  // running code that may do either.
  return windows();
}

QList<Window*> Window::stackedWindows() {
  QList<Window*> list;
  for (const auto& w : allWindows())
    if (w && !w->isHidden()) list.append(w);
  // Sorts back to front, by level and then by showing. Windows with (level, order) of (0, 5), (1,
  // 1) and (0, 3) come out as (0, 3), (0, 5), (1, 1), so the last is in front.
  std::stable_sort(list.begin(), list.end(), [](Window* a, Window* b) {
    if (a->m_level != b->m_level) return a->m_level < b->m_level;
    return a->m_showOrder < b->m_showOrder;
  });
  return list;
}

Window* Window::keyWindow() { return keyWindowRef(); }

void Window::addDidBecomeKeyHook(QObject* owner, std::function<void(Window*)> hook) {
  keyHooks().push_back(KeyHook{owner != nullptr, owner, std::move(hook)});
}

void Window::addFirstResponderHook(QObject* owner, std::function<void(Window*, Responder*)> hook) {
  // The owner is required here: there is no flag as in KeyHook, so an entry with a null owner
  // counts as dead and is erased before the hooks next run.
  responderHooks().emplace_back(owner, std::move(hook));
}

namespace {
int& responderHookHolds() {
  static int holds = 0;
  return holds;
}
// Windows whose first responder changed while the hooks were held, in order.
QList<QPointer<Window>>& heldResponderChanges() {
  static QList<QPointer<Window>> windows;
  return windows;
}
void runResponderHooks(Window* window, Responder* r) {
  std::erase_if(responderHooks(), [](const auto& h) { return !h.first; });
  const auto hooks = responderHooks();
  for (const auto& [owner, hook] : hooks)
    if (owner) hook(window, r);
}
}  // namespace

Window::ResponderHookHold::ResponderHookHold() { ++responderHookHolds(); }

Window::ResponderHookHold::~ResponderHookHold() {
  // Holds nest, and only the end of the outermost one lets the hooks run.
  if (--responderHookHolds() > 0) return;
  // The list is emptied before the hooks run, so a change made under a new hold inside a hook is
  // queued afresh and does not alter the list being walked.
  const QList<QPointer<Window>> changed = std::exchange(heldResponderChanges(), {});
  // Hooks get the responder the window ends up with. A move from A to none to B under one hold
  // gives a single call with B.
  for (const QPointer<Window>& window : changed)
    if (window) runResponderHooks(window, window->firstResponder());
}

void Window::setFirstResponderInternal(Responder* r) {
  m_firstResponder = r;
  if (responderHookHolds() > 0) {
    if (!heldResponderChanges().contains(this)) heldResponderChanges().append(this);
  } else {
    runResponderHooks(this, r);
  }
  requestDisplay();
}

namespace {
quint64 g_displayRequests = 0;
}  // namespace

quint64 Window::displayRequests() { return g_displayRequests; }

void Window::requestDisplay() {
  // Counts requests, including those that turn out to lie off screen or outside a clip and ask for
  // nothing.
  ++g_displayRequests;
  // Once set, this outweighs any rectangle until the host takes the area.
  changedArea().whole = true;
  if (displayHandler()) displayHandler()();
}

void Window::requestDisplay(const QRectF& screenArea) {
  ++g_displayRequests;
  ChangedArea& area = changedArea();
  const DeviceProfile& screen = Device::profile();
  const QRectF shown = screenArea & QRectF(0, 0, screen.width, screen.height);
  // An area wholly off screen returns without waking the host: on a screen 320 wide, one starting
  // at x 400 is dropped.
  if (shown.isEmpty()) return;
  if (!area.whole) area.rect |= shown;
  if (displayHandler()) displayHandler()();
}

void Window::requestDisplay(const View* source, bool inside) {
  ++g_displayRequests;
  ChangedArea& area = changedArea();
  // With the whole screen already pending, working out a smaller area would change nothing, so the
  // walk is skipped.
  if (!area.whole) {
    // What `source` shows appears only inside every view above it that clips to its
    // bounds (with `inside`, its own too), and on the screen: a change wholly outside them
    // (in a page a pager has scrolled away, in a row scrolled out of its table) asks for
    // nothing. `shown` is in the coordinates of the view reached, from the source out.
    std::optional<QRectF> shown;
    for (const View* v = inside ? source : source->superview(); v; v = v->superview()) {
      if (v->clipsToBounds()) {
        // The result is the area of the clips, not of the source's own frame, so a source that
        // moves within its clip is covered at both its old and new place. Say a clipping view 100
        // high sits at y 50 in a clipping parent 120 high: it maps to 50–150, and the parent cuts
        // that to 50–120.
        shown = shown ? *shown & v->bounds() : v->bounds();
        if (shown->isEmpty()) return;
      }
      // Must follow the clip, since bounds are in the view's own coordinates. The window's own
      // step, the last, brings the area into screen coordinates.
      if (shown) shown = v->transformToSuperview().mapRect(*shown);
    }
    if (shown) {
      const DeviceProfile& screen = Device::profile();
      *shown &= QRectF(0, 0, screen.width, screen.height);
      if (shown->isEmpty()) return;
      area.rect |= *shown;
    } else {
      // No view on the way clips, so nothing limits where the source may show.
      area.whole = true;
    }
  }
  if (displayHandler()) displayHandler()();
}

std::optional<QRectF> Window::peekChangedArea() {
  const ChangedArea& area = changedArea();
  // No value means the whole screen; an empty rectangle means nothing needs drawing.
  if (area.whole) return std::nullopt;
  return area.rect;
}

std::optional<QRectF> Window::takeChangedArea() {
  // Taking resets the area to nothing, so the taker must draw what it got: a second take with no
  // request between returns an empty rectangle.
  const ChangedArea area = std::exchange(changedArea(), ChangedArea{false, QRectF()});
  if (area.whole) return std::nullopt;
  return area.rect;
}

// There is one handler; a new one replaces it, and an empty one stops the notices while areas
// still gather.
void Window::setDisplayRequestHandler(std::function<void()> handler) { displayHandler() = std::move(handler); }

// A finger is in one table at a time, so the sum counts none twice.
int Window::activeTouchCount() { return int(activeTouches().size() + keyboardTouches().size()); }

// ---------------------------------------------------------------- touches

bool Window::dispatchKey(int key) {
  Window* window = keyWindow();
  if (!window) return false;
  Responder* from = window->firstResponder();
  // With no first responder, the screen in front gets the key.
  if (!from) from = ViewController::frontViewController(window);
  return from && from->keyPressed(key);
}

// Handles one phase of one finger. Keyboard fingers are dealt with first, then a began picks its
// view and recognisers, and last come later phases of a finger already in the table.
void Window::dispatchTouch(int fingerId, TouchPhase phase, const QPointF& screenPoint) {
  auto& table = activeTouches();
  const double now = windowNowSeconds();
  TouchEvent event;
  event.timestamp = now;

  // The on-screen keyboard lies above every window: a finger that comes down on it types
  // there (the key under it when it lifts, if it is the key it came down on) and never
  // reaches the views beneath.
  auto& keyboardFingers = keyboardTouches();
  if (auto it = keyboardFingers.find(fingerId); phase != TouchPhase::Began && it != keyboardFingers.end()) {
    if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) return;
    const std::optional<Keyboard::Key> down = it->second;
    keyboardFingers.erase(it);
    Keyboard* keyboard = Keyboard::existing();
    if (phase == TouchPhase::Ended && keyboard && down) {
      const std::optional<Keyboard::Key> up = keyboard->keyAt(screenPoint);
      // The keys are compared by kind and text. Coming down on "a" and lifting on "s" types
      // nothing, and neither does a cancelled finger.
      if (up && up->kind == down->kind && up->text == down->text) keyboard->pressKey(*up);
    }
    return;
  }
  if (phase == TouchPhase::Began) {
    keyboardFingers.erase(fingerId);
    if (Keyboard* keyboard = Keyboard::existing(); keyboard && keyboard->coversPoint(screenPoint)) {
      // The id is still in the table from a touch whose end never arrived. Cancelling it first
      // lets its view and recognisers finish before the id is used again.
      if (table.count(fingerId)) dispatchTouch(fingerId, TouchPhase::Cancelled, screenPoint);
      keyboardFingers[fingerId] = keyboard->keyAt(screenPoint);
      return;
    }
  }

  if (phase == TouchPhase::Began) {
    if (table.count(fingerId)) dispatchTouch(fingerId, TouchPhase::Cancelled, screenPoint);
    Window* target = nullptr;
    View* hit = nullptr;
    const auto stacked = stackedWindows();
    // Goes from the front window back; one whose hit test finds no view lets the finger through to
    // the window behind.
    for (auto it = stacked.crbegin(); it != stacked.crend() && !hit; ++it) {
      hit = (*it)->hitTest((*it)->convertPointFrom(screenPoint, nullptr), &event);
      if (hit) target = *it;
    }
    if (!hit) return;
    // Exclusive touch: an exclusive view takes no second finger and blocks others.
    for (auto& [id, other] : table) {
      View* ov = other.touch->view;
      // No record is made for the refused finger, so its later phases are ignored too, even after
      // the other finger lifts.
      if ((ov && ov->isExclusiveTouch()) || hit->isExclusiveTouch()) return;
    }
    ActiveTouch at;
    at.touch = std::make_unique<Touch>();
    Touch& t = *at.touch;
    t.phase = TouchPhase::Began;
    t.timestamp = now;
    t.view = hit;
    t.window = target;
    t.windowLocation = t.previousWindowLocation = t.startWindowLocation = target->convertPointFrom(screenPoint, nullptr);
    // A clock set back (a new test's) makes no repeat of a tap from before.
    const bool again = g_lastTap.time >= 0 && now >= g_lastTap.time && now - g_lastTap.time <= kMultiTapInterval &&
                       QLineF(g_lastTap.point, screenPoint).length() <= kMultiTapSlack;
    // After a lift at 1.00 s, a touch at 1.30 s within 10 points gets the last count plus one,
    // while one at 1.40 s starts again at 1.
    t.tapCount = again ? g_lastTap.count + 1 : 1;
    // Walks outwards from the hit view, so recognisers of inner views come first in the list and
    // hear the touch first.
    for (View* v = hit; v; v = v->superview())
      for (GestureRecognizer* r : v->gestureRecognizers())
        if (r->isEnabled() && (!r->shouldReceiveTouch || r->shouldReceiveTouch(r, &t)) &&
            r->state() != GestureState::Failed)
          t.gestureRecognizers.append(r);
    event.touches = {&t};
    // Stored before the recognisers run, because one that recognises at once makes
    // recognizerDidChange look for this touch in the table. The reference t stays good, as the
    // Touch itself does not move.
    auto& stored = table[fingerId] = std::move(at);
    for (const auto& r : t.gestureRecognizers) {
      if (!r) continue;
      // Must precede touchesBegan: recognizerDidChange finds the touches to cancel through this
      // list.
      r->m_touches.append(&t);
      r->m_lastLocation = t.windowLocation;
      r->touchesBegan({&t}, &event);
    }
    // A recogniser took the touch during its began, so the view hears nothing and no delay is
    // started.
    if (stored.viewCancelled) return;
    if (contentTouchesDelayed(hit, t.windowLocation, target)) {
      stored.waitingForDelay = true;
      // Waits 150 ms. The callback captures the finger's id and looks it up again, since the touch
      // may be gone by then.
      stored.delayTimer = Clock::current()->schedule(qint64(kContentTouchDelay * 1000), [fingerId] {
        auto& tb = activeTouches();
        auto it = tb.find(fingerId);
        if (it == tb.end()) return;
        it->second.waitingForDelay = false;
        it->second.delayTimer = 0;
        flushHeldBegan(it->second);
      });
      return;
    }
    flushHeldBegan(stored);
    return;
  }

  auto it = table.find(fingerId);
  // Ignores fingers that hit nothing, were refused by an exclusive view or were never seen coming
  // down.
  if (it == table.end()) return;
  ActiveTouch& at = it->second;
  Touch& t = *at.touch;
  t.phase = phase;
  t.timestamp = now;
  t.previousWindowLocation = t.windowLocation;
  if (t.window) t.windowLocation = t.window->convertPointFrom(screenPoint, nullptr);
  event.touches = {&t};

  // A copy, because it is still needed after the table entry has been erased.
  const auto recognizers = t.gestureRecognizers;
  for (const auto& r : recognizers) {
    if (!r) continue;
    r->m_lastLocation = t.windowLocation;
    const GestureState s = r->state();
    if (s == GestureState::Failed || s == GestureState::Cancelled) continue;
    // A continuous recogniser that has ended is finished with this touch; a discrete one goes on
    // hearing it until the finger is up.
    if (s == GestureState::Ended && !r->isDiscrete()) continue;
    switch (phase) {
      case TouchPhase::Moved:
      case TouchPhase::Stationary: r->touchesMoved({&t}, &event); break;
      case TouchPhase::Ended: r->touchesEnded({&t}, &event); break;
      case TouchPhase::Cancelled: r->touchesCancelled({&t}, &event); break;
      default: break;
    }
  }

  if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
    // Moves during a hold are not saved up. A began delivered later shows the finger's current
    // place, with startWindowLocation still where it came down.
    if (at.beganDelivered) deliver(at, phase, &event);
    return;
  }

  // Ended or cancelled: a held began goes first, unless a recogniser took the touch.
  if (at.delayTimer) Clock::current()->cancel(at.delayTimer);
  at.waitingForDelay = false;
  // Lets a quick tap work inside a scroll view: down at 0 and up at 80 ms, before the delay is
  // over, gives the view its began and ended back to back. A cancelled touch whose began was still
  // held tells the view nothing.
  if (!at.beganDelivered && !at.viewCancelled && phase == TouchPhase::Ended) {
    TouchEvent began;
    began.touches = {&t};
    began.timestamp = now;
    // The view must read the phase as began during this call, so it is changed for the delivery
    // and then put back.
    t.phase = TouchPhase::Began;
    deliver(at, TouchPhase::Began, &began);
    t.phase = phase;
  }
  if (at.beganDelivered) deliver(at, phase, &event);
  // A cancelled touch leaves the last tap as it was, so it neither counts as a tap nor breaks a
  // series.
  if (phase == TouchPhase::Ended) {
    g_lastTap.time = now;
    g_lastTap.point = screenPoint;
    g_lastTap.count = t.tapCount;
  }
  // The touch is gone: recognisers forget it, and finished ones go back to possible.
  std::unique_ptr<Touch> gone = std::move(at.touch);
  // The record is gone from here on, so it must not be used below. The Touch lives on in the local
  // pointer until the recognisers have dropped theirs.
  table.erase(it);
  for (const auto& r : recognizers) {
    if (!r) continue;
    r->m_touches.removeAll(gone.get());
    const GestureState s = r->state();
    // With two fingers down, the first to lift leaves a touch in the list, so the reset waits for
    // the second.
    if (r->m_touches.isEmpty() &&
        (s == GestureState::Ended || s == GestureState::Cancelled || s == GestureState::Failed))
      r->reset();
  }
}

void Window::recognizerDidChange(GestureRecognizer* r, GestureState oldState) {
  const GestureState s = r->state();
  // Began marks a continuous gesture; going straight from possible to ended marks a discrete one.
  // Began to ended is not a second recognition, so the others are not failed again.
  const bool recognized = (s == GestureState::Began || (s == GestureState::Ended && oldState == GestureState::Possible));
  if (recognized) {
    // Other possible recognisers of the same touches fail unless both allow sharing.
    std::set<GestureRecognizer*> others;
    // A set, because a recogniser that follows two of these fingers would otherwise be met twice.
    for (Touch* t : r->m_touches)
      for (const auto& o : t->gestureRecognizers)
        if (o && o != r) others.insert(o);
    for (GestureRecognizer* o : others) {
      if (o->state() != GestureState::Possible) continue;
      // Either side's consent is enough for both to go on.
      const bool shared = (r->shouldRecognizeSimultaneously && r->shouldRecognizeSimultaneously(r, o)) ||
                          (o->shouldRecognizeSimultaneously && o->shouldRecognizeSimultaneously(o, r));
      if (!shared) o->setState(GestureState::Failed);
    }
    if (r->cancelsTouchesInView()) {
      for (auto& [id, at] : activeTouches()) {
        if (!r->m_touches.contains(at.touch.get()) || at.viewCancelled) continue;
        // A view that never got its began is not told of the cancel; it just hears nothing of this
        // touch.
        if (at.beganDelivered) {
          TouchEvent event;
          event.touches = {at.touch.get()};
          event.timestamp = windowNowSeconds();
          at.touch->phase = TouchPhase::Cancelled;
          deliver(at, TouchPhase::Cancelled, &event);
        }
        // Set after the delivery, because deliver drops everything for a cancelled view, the
        // cancel included.
        at.viewCancelled = true;
      }
    }
  }
  // This recogniser may have been what held the began back. flushHeldBegan checks again, so a
  // touch held by another one or by the scroll delay keeps waiting.
  if (s == GestureState::Failed) {
    for (auto& [id, at] : activeTouches())
      if (at.touch->gestureRecognizers.contains(r)) flushHeldBegan(at);
  }
}

// ---------------------------------------------------------------- status bar

namespace {
struct StatusBarState {
  StatusBar::Style style = StatusBar::Style::Default;
  bool hidden = false;
  bool inCall = false;
  // Empty means the time comes from the clock.
  QString fixedTime;
} g_statusBar;
}  // namespace

StatusBar::Style StatusBar::style() { return g_statusBar.style; }
void StatusBar::setStyle(Style style, bool) {
  g_statusBar.style = style;
  Window::requestDisplay();
}
bool StatusBar::isHidden() { return g_statusBar.hidden; }
void StatusBar::setHidden(bool hidden, bool) {
  g_statusBar.hidden = hidden;
  // Asks for the whole screen, because frame() has no height once the bar is hidden and a request
  // for it would be dropped.
  Window::requestDisplay();
}
// Hidden wins over a call: a hidden bar is 0 high even in a call, a visible one 40 in a call and
// 20 otherwise.
double StatusBar::height() { return g_statusBar.hidden ? 0 : (g_statusBar.inCall ? 40 : 20); }
bool StatusBar::inCall() { return g_statusBar.inCall; }
void StatusBar::setInCall(bool inCall) {
  g_statusBar.inCall = inCall;
  Window::requestDisplay();
}
QRectF StatusBar::frame() { return QRectF(0, 0, Device::profile().width, height()); }
QString StatusBar::timeText() {
  if (!g_statusBar.fixedTime.isEmpty()) return g_statusBar.fixedTime;
  // Uses the device profile's time zone, not that of the machine it runs on.
  const QDateTime now = Clock::current()->now().toTimeZone(QTimeZone(Device::profile().timeZone.toUtf8()));
  return now.toString(QStringLiteral("HH:mm"));
}
void StatusBar::setFixedTimeText(const QString& text) {
  // Setting the same text again asks for no redraw.
  if (g_statusBar.fixedTime == text) return;
  g_statusBar.fixedTime = text;
  // A host keeps its last frame where nothing asked to be drawn again: the time is drawn anew.
  if (!g_statusBar.hidden) Window::requestDisplay(frame());
}

}  // namespace zq::ui
