/*
 * Loads a controller's view on first request, tracks whether it is on screen, and moves screens in
 * and out as children, presentations or a window's root. Those moves report through
 * sendAppearance, which advances m_appearance, calls the controller's own handler, then the global
 * hooks, then passes the event to children. A Will event goes out before the view moves and the
 * matching Did event after. Steps that finish after an animation hold controllers in QPointer,
 * since they may be gone by then. Layout passes also fit a scroll view's insets to the bars. The
 * hook lists and the load batch are shared by all controllers without a lock, so this belongs on
 * the main thread.
 */
#include "platform/ui/ViewController.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <vector>

namespace zq::ui {

namespace {

// A QPointer is null both when no owner was given and when the owner has died; hasOwner tells the
// two apart, so ownerless hooks stay and orphaned ones are dropped.
template <typename Hook>
struct HookEntry {
  bool hasOwner;
  QPointer<QObject> owner;
  Hook hook;
};

// A function-local static is built on first use, so a hook can be registered even while other
// globals are still being constructed.
std::vector<HookEntry<ViewController::AppearanceHook>>& appearanceHooks() {
  static std::vector<HookEntry<ViewController::AppearanceHook>> h;
  return h;
}

std::vector<HookEntry<ViewController::LoadHook>>& loadHooks() {
  static std::vector<HookEntry<ViewController::LoadHook>> h;
  return h;
}

// Entries whose owner has died are erased first. The loop then walks a copy, so a hook may
// register another without invalidating the iteration; the new one runs from the next event on.
// The owner is tested again before each call because an earlier hook may have deleted it.
template <typename Hook, typename... Args>
void runHooks(std::vector<HookEntry<Hook>>& hooks, Args... args) {
  std::erase_if(hooks, [](const auto& e) { return e.hasOwner && !e.owner; });
  const auto snapshot = hooks;
  for (const auto& e : snapshot)
    if (!e.hasOwner || e.owner) e.hook(args...);
}

// Counts view() loads that are nested in one another; g_loaded gathers the controllers loaded
// until the outermost one ends.
int g_loadDepth = 0;
QList<QPointer<ViewController>> g_loaded;

QRectF screenRect() {
  const auto size = Device::profile().screenSize();
  return QRectF(QPointF(0, 0), size);
}

constexpr const char* kRootKey = "rootViewController";

}  // namespace

ViewController::ViewController(QObject* parent) : Responder(parent) {}

// The view is deleted here by hand because a view inside a superview belongs to that superview;
// taking it out first hands ownership back. The delegate is cleared before that, so the view does
// not reach a half-destroyed controller.
ViewController::~ViewController() {
  if (m_view) {
    m_view->setViewDelegate(nullptr);
    m_view->removeFromSuperview();
    delete m_view;
  }
}

// Loads on first call. An override of loadView must call setView before anything that asks for
// view(), because while m_view is null each such call starts the load again. viewDidLoad may call
// view() freely.
View* ViewController::view() {
  if (!m_view) {
    ++g_loadDepth;
    loadView();
    // A loadView that set nothing still yields a view: screen-sized and transparent, where the
    // default loadView makes a white one.
    if (!m_view) setView(new View(screenRect()));
    viewDidLoad();
    g_loaded << this;
    // If a container's viewDidLoad asks for a child's view, the depth goes 1, 2, 1, 0 and the list
    // holds the child before the container, as its load ended first. The list is emptied before
    // the hooks run, so a load started by a hook forms a batch of its own.
    if (--g_loadDepth == 0) {
      // The hooks run once the outermost load is over, for every controller it loaded.
      const auto loaded = std::exchange(g_loaded, {});
      for (const auto& vc : loaded)
        if (vc) runHooks(loadHooks(), vc.data());
    }
  }
  return m_view;
}

// The previous view is only unlinked: it is neither deleted nor taken out of its superview. The
// new one is adopted only if it has no QObject parent yet, so a view that already has an owner
// keeps it.
void ViewController::setView(View* view) {
  if (m_view == view) return;
  if (m_view) m_view->setViewDelegate(nullptr);
  m_view = view;
  if (view) {
    view->setViewDelegate(this);
    if (!view->parent()) view->setParent(this);
  }
}

void ViewController::loadView() {
  auto* v = new View(screenRect());
  v->setBackgroundColor(Qt::white);
  setView(v);
}

// m_title is stored first because navigationItem() may create the item at this moment, from that
// title.
void ViewController::setTitle(const QString& title) {
  m_title = title;
  navigationItem()->setTitle(title);
}

NavigationItem* ViewController::navigationItem() {
  if (!m_navItem) m_navItem = new NavigationItem(m_title, this);
  return m_navItem;
}

// The search starts at the parent, so a navigation controller does not find itself, and the
// nearest one wins when they are nested.
NavigationController* ViewController::navigationController() const {
  for (ViewController* c = m_parent; c; c = c->m_parent)
    if (auto* n = qobject_cast<NavigationController*>(c)) return n;
  return nullptr;
}

TabBarController* ViewController::tabBarController() const {
  for (ViewController* c = m_parent; c; c = c->m_parent)
    if (auto* t = qobject_cast<TabBarController*>(c)) return t;
  return nullptr;
}

// Sends only the "will move" half; didMoveToParentViewController(this) is left to the caller once
// the child's view is in place. A child already here returns early and keeps its position.
void ViewController::addChildViewController(ViewController* child) {
  if (!child || child == this || child->m_parent == this) return;
  // removeFromParentViewController sends only the "did move" half, so the "will move" call to the
  // old parent's child is made here.
  if (child->m_parent) {
    child->willMoveToParentViewController(nullptr);
    child->removeFromParentViewController();
  }
  child->willMoveToParentViewController(this);
  m_children << child;
  child->m_parent = this;
  child->setParent(this);
}

// Only the controller link is cut. The child's view stays where it is, and the QObject parent is
// unchanged, so the former parent still deletes the child unless it is given another.
void ViewController::removeFromParentViewController() {
  if (!m_parent) return;
  m_parent->m_children.removeOne(this);
  m_parent = nullptr;
  didMoveToParentViewController(nullptr);
}

void ViewController::transition(ViewController* from, ViewController* to, double duration,
                                std::function<void()> animations, std::function<void(bool)> completion) {
  if (!from || !to || from->m_parent != this || to->m_parent != this) {
    reportMisuse("ViewController", QStringLiteral("transition between controllers that are not both children"));
    if (completion) completion(false);
    return;
  }
  View* host = from->view()->superview();
  const QRectF frame = from->view()->frame();
  View* toView = to->view();
  toView->setFrame(frame);
  // Decided once and captured by `finish`, so the Did events match the Will events even if the
  // container's visibility changes during the animation.
  const bool forward = isVisible() && shouldAutomaticallyForwardAppearanceMethods();
  if (forward) {
    // Sent before the view enters the host: the child is then Appearing, and viewDidMoveToWindow,
    // which acts only on Disappeared or Appeared, does not send the same events again.
    to->sendAppearance(AppearanceEvent::WillAppear, duration > 0);
    from->sendAppearance(AppearanceEvent::WillDisappear, duration > 0);
  }
  if (host) host->addSubview(toView);
  QPointer<ViewController> f(from), t(to), self(this);
  auto finish = [f, t, self, forward, completion](bool finished) {
    if (f && f->m_view) f->m_view->removeFromSuperview();
    if (forward && f) f->sendAppearance(AppearanceEvent::DidDisappear, false);
    if (forward && t) t->sendAppearance(AppearanceEvent::DidAppear, false);
    if (completion) completion(finished);
  };
  if (duration <= 0) {
    if (animations) animations();
    finish(true);
  } else {
    Animator::animate(duration, animations ? animations : [] {}, finish);
  }
}

// The normal cycle is Disappeared, Appearing, Appeared, Disappearing, Disappeared. A repeated
// event returns before the handler, hooks and children, so overlapping callers do no double work.
// A transition may turn around midway: WillDisappear is accepted while Appearing, and WillAppear
// while Disappearing.
void ViewController::sendAppearance(AppearanceEvent event, bool animated) {
  switch (event) {
    case AppearanceEvent::WillAppear:
      if (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing) return;
      // Forces the load, so viewDidLoad has run before viewWillAppear.
      view();
      // The state changes before the handler runs, here and in the other cases, so the same event
      // sent again from inside the handler is ignored.
      m_appearance = Appearance::Appearing;
      viewWillAppear(animated);
      // A view that comes back without leaving the window (under a dismissed modal) is
      // laid out again too, as one that is added to it is.
      if (m_view) m_view->setNeedsLayout();
      break;
    case AppearanceEvent::DidAppear:
      if (m_appearance == Appearance::Appeared) return;
      // Laid out before the state changes, so viewDidAppear sees final frames.
      layoutBeforeAppearing();
      m_appearance = Appearance::Appeared;
      viewDidAppear(animated);
      break;
    case AppearanceEvent::WillDisappear:
      if (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing) return;
      m_appearance = Appearance::Disappearing;
      viewWillDisappear(animated);
      break;
    case AppearanceEvent::DidDisappear:
      if (m_appearance == Appearance::Disappeared) return;
      m_appearance = Appearance::Disappeared;
      viewDidDisappear(animated);
      break;
  }
  // A hook may delete this controller, so nothing of it is touched afterwards without asking
  // `self`.
  QPointer<ViewController> self(this);
  runHooks(appearanceHooks(), this, event, animated);
  if (!self || !shouldAutomaticallyForwardAppearanceMethods()) return;
  for (ViewController* c : appearanceChildren()) c->sendAppearance(event, animated);
}

void ViewController::viewDidMoveToWindow(Window* window) {
  // A child's view put into (or taken out of) a shown container's view by hand: the child
  // appears (or disappears) with it, as when it is there when the container appears.
  ViewController* parent = m_parent;
  // Containers that send child events themselves or have forwarding turned off are left alone, and
  // a container that is not visible passes its events on when it appears.
  if (!parent || parent->sendsChildAppearanceItself() || !parent->shouldAutomaticallyForwardAppearanceMethods() ||
      !parent->isVisible())
    return;
  QPointer<ViewController> self(this);
  // Only settled states count. Appearing or Disappearing means a transition is under way and will
  // send the remaining events itself.
  if (window && m_appearance == Appearance::Disappeared) {
    sendAppearance(AppearanceEvent::WillAppear, false);
    if (self) sendAppearance(AppearanceEvent::DidAppear, false);
  } else if (!window && m_appearance == Appearance::Appeared) {
    sendAppearance(AppearanceEvent::WillDisappear, false);
    if (self) sendAppearance(AppearanceEvent::DidDisappear, false);
  }
}

// Remembers the direction for endAppearanceTransition, which takes no argument. Calling
// begin(true), then begin(false), then end gives WillAppear, WillDisappear, DidDisappear: the last
// direction wins.
void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  m_manualAppearing = appearing;
  sendAppearance(appearing ? AppearanceEvent::WillAppear : AppearanceEvent::WillDisappear, animated);
}

void ViewController::endAppearanceTransition() {
  sendAppearance(m_manualAppearing ? AppearanceEvent::DidAppear : AppearanceEvent::DidDisappear, false);
}

// The outermost container presents on behalf of its children, so a presented screen covers the
// bars around them too.
ViewController* ViewController::presentationRoot() {
  ViewController* c = this;
  while (c->m_parent) c = c->m_parent;
  return c;
}

// The presented controller becomes a QObject child of the presenter, and its view goes straight
// into the window, above the presenter's view. A presenter holds one presentation at a time; to
// stack another, present from the one already shown.
void ViewController::presentViewController(ViewController* vc, bool animated, std::function<void()> completion) {
  ViewController* presenter = presentationRoot();
  // Asked before the checks below: a controller that shows itself in its own window takes over the
  // completion and leaves the presenter untouched.
  if (vc && vc->presentInOwnWindow(completion)) return;
  if (!vc || vc == presenter || vc->m_presenting || vc->m_parent) {
    reportMisuse("ViewController", QStringLiteral("present of a controller that is already shown"));
    return;
  }
  if (presenter->m_presented) {
    reportMisuse("ViewController", QStringLiteral("present refused: %1 already presents %2")
                                       .arg(QLatin1String(presenter->metaObject()->className()),
                                            QLatin1String(presenter->m_presented->metaObject()->className())));
    return;
  }
  Window* window = presenter->view()->window();
  // The presented screen covers the presenter's: a field there gives up its focus, so that
  // its keyboard neither stays over the new screen nor types into the hidden field.
  presenter->view()->endEditing();
  presenter->m_presented = vc;
  vc->m_presenting = presenter;
  vc->setParent(presenter);
  const QRectF screen = screenRect();
  View* v = vc->view();
  if (window) window->addSubview(v);
  // Read before WillDisappear changes the presenter's state, and reused in `finish` so the
  // presenter gets both events or neither.
  const bool visible = presenter->isVisible();
  vc->sendAppearance(AppearanceEvent::WillAppear, animated);
  if (visible) presenter->sendAppearance(AppearanceEvent::WillDisappear, animated);
  QPointer<ViewController> p(presenter), shown(vc);
  auto finish = [p, shown, visible, animated, completion](bool) {
    if (visible && p) p->sendAppearance(AppearanceEvent::DidDisappear, animated);
    if (shown) shown->sendAppearance(AppearanceEvent::DidAppear, animated);
    if (completion) completion();
  };
  if (animated) {
    // The start position must not animate, even when the caller has an animation block open. On a
    // screen 667 points high the view starts at y = 667 and slides to 0.
    Animator::performWithoutAnimation([&] { v->setFrame(screen.translated(0, screen.height())); });
    Animator::animate(0.3, [v, screen] { v->setFrame(screen); }, finish);
  } else {
    v->setFrame(screen);
    finish(true);
  }
}

// Can be called on the presenter, on the presented controller or on a child inside either. The
// dismissed controller is destroyed at the end, so it cannot be presented again.
void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
  ViewController* presented = nullptr;
  // Walks up the parents; at each level something presented above comes before the controller's
  // own presentation. A page inside a presented navigation controller thus dismisses that whole
  // navigation controller.
  for (ViewController* c = this; c && !presented; c = c->m_parent)
    if (c->m_presented) presented = c->m_presented;
    else if (c->m_presenting) presented = c;
  if (!presented && presentationRoot()->m_presented) presented = presentationRoot()->m_presented;
  if (!presented) {
    reportMisuse("ViewController", QStringLiteral("dismiss with nothing presented"));
    return;
  }
  ViewController* presenter = presented->m_presenting;
  // Whatever the dismissed controller presents goes with it.
  if (presented->m_presented) presented->m_presented->dismissViewController(false);
  // Appearing counts too, so a dismissal during the slide-in still brings the presenter back. This
  // is read after the nested dismissal, which is not animated and may have just returned
  // `presented` to Appeared.
  const bool visible = presented->isVisible() || presented->m_appearance == Appearance::Appearing;
  presented->sendAppearance(AppearanceEvent::WillDisappear, animated);
  if (visible && presenter) presenter->sendAppearance(AppearanceEvent::WillAppear, animated);
  QPointer<ViewController> p(presenter), gone(presented);
  auto finish = [p, gone, visible, animated, completion](bool) {
    if (gone) {
      if (gone->m_view) gone->m_view->removeFromSuperview();
      gone->sendAppearance(AppearanceEvent::DidDisappear, animated);
    }
    if (p) {
      // Cleared before DidAppear and the completion, so either of them can present the next screen
      // without being refused.
      p->m_presented = nullptr;
      if (visible) p->sendAppearance(AppearanceEvent::DidAppear, animated);
    }
    if (gone) gone->m_presenting = nullptr;
    if (completion) completion();
    // Deferred deletion, because dismiss is often called from a method of the controller that is
    // going away.
    if (gone) gone->deleteLater();
  };
  if (animated && presented->m_view) {
    const QRectF screen = screenRect();
    View* v = presented->m_view;
    Animator::animate(0.3, [v, screen] { v->setFrame(screen.translated(0, screen.height())); }, finish);
  } else {
    finish(true);
  }
}

// The new controller becomes a child of the window and the old one is deleted later. The stored
// root is swapped before the old one gets DidDisappear, so a handler that asks for the root then
// finds the new one.
void ViewController::setRootViewController(Window* window, ViewController* vc) {
  if (!window) return;
  ViewController* old = rootViewController(window);
  if (old == vc) return;
  if (old) old->sendAppearance(AppearanceEvent::WillDisappear, false);
  if (vc) vc->setParent(window);
  // A QPointer, so the bag does not own the controller and reads null once it is destroyed.
  window->associated().set<QPointer<ViewController>>(kRootKey, vc);
  if (old) {
    old->m_view->removeFromSuperview();
    old->sendAppearance(AppearanceEvent::DidDisappear, false);
    old->deleteLater();
  }
  if (!vc) {
    window->setRootView(nullptr);
    return;
  }
  View* v = vc->view();
  // Undoes the adoption made in setView before the window receives the view.
  v->setParent(nullptr);
  window->setRootView(v);
  vc->sendAppearance(AppearanceEvent::WillAppear, false);
  vc->sendAppearance(AppearanceEvent::DidAppear, false);
}

ViewController* ViewController::rootViewController(const Window* window) {
  if (!window) return nullptr;
  return window->associated().value<QPointer<ViewController>>(kRootKey).data();
}

// With an owner the hook lasts as long as that object; with null, runHooks keeps it for the life
// of the process.
void ViewController::addAppearanceHook(QObject* owner, AppearanceHook hook) {
  appearanceHooks().push_back({owner != nullptr, owner, std::move(hook)});
}

void ViewController::addDidLoadHook(QObject* owner, LoadHook hook) {
  loadHooks().push_back({owner != nullptr, owner, std::move(hook)});
}

bool ViewController::isVisibleAppearing() const { return m_appearance == Appearance::Appearing; }

// The view's superview comes first, so events from a child's view pass through the container's
// views before its controller. The presenter is reached only when the view has no superview and
// there is no parent.
Responder* ViewController::nextResponder() const {
  if (m_view && m_view->superview()) return m_view->superview();
  if (m_parent) return m_parent;
  return m_presenting;
}

// Starts at the topmost ancestor, because the view's own frame may depend on layouts still pending
// above it.
void ViewController::layoutBeforeAppearing() {
  if (!m_view) return;
  View* top = m_view;
  while (top->superview()) top = top->superview();
  top->layoutIfNeeded();
}

// Takes effect in the next layout pass; when turned off, that pass computes zero insets and takes
// back what was added.
void ViewController::setAutomaticallyAdjustsScrollViewInsets(bool on) {
  if (m_adjustInsets == on) return;
  m_adjustInsets = on;
  if (m_view) m_view->setNeedsLayout();
}

// A view that is itself the scroll view has its frame from its container already; a
// scroll view among its subviews has its frame once the view's layout has placed it.
void ViewController::viewWillLayout() {
  if (qobject_cast<ScrollView*>(m_view.data())) adjustScrollViewInsets();
  viewWillLayoutSubviews();
}

// The insets are settled before viewDidLayoutSubviews, so an override there sees the final values.
void ViewController::viewDidLayout() {
  if (!qobject_cast<ScrollView*>(m_view.data())) adjustScrollViewInsets();
  viewDidLayoutSubviews();
}

namespace {

// A rect of `view`'s superview in screen points (the view's own frame when it has none).
QRectF screenFrame(const View* view) {
  return view->superview() ? view->superview()->convertRectTo(view->frame(), nullptr) : view->frame();
}

// Edges that merely touch do not overlap: a bar slid aside to -320..0 adds nothing to a scroll
// view at 0..320.
bool overlapsHorizontally(const QRectF& a, const QRectF& b) { return a.left() < b.right() && b.left() < a.right(); }

}  // namespace

// m_autoTop and m_autoBottom record the share of the insets this method added last time. Each run
// works out the new share from the bars' screen positions and applies only the difference.
void ViewController::adjustScrollViewInsets() {
  if (!m_view) return;
  // The view itself, or its first subview unless that is another controller's view.
  auto* scroll = qobject_cast<ScrollView*>(m_view.data());
  if (!scroll && !m_view->subviews().isEmpty()) {
    scroll = qobject_cast<ScrollView*>(m_view->subviews().first());
    if (scroll && scroll->viewDelegate()) scroll = nullptr;
  }
  double top = 0, bottom = 0;
  if (scroll && m_adjustInsets) {
    const QRectF mine = screenFrame(scroll);
    NavigationController* nav = navigationController();
    if (nav && nav->isViewLoaded()) {
      // The bar covers everything above its bottom edge (the status area too).
      NavigationBar* bar = nav->navigationBar();
      // With the bar's bottom at 64, a scroll view starting at 0 gets 64 and one starting at 64
      // gets 0; one starting at 100 would give -36, clamped to 0.
      const QRectF r = screenFrame(bar);
      if (!bar->isHidden() && overlapsHorizontally(r, mine))
        top = std::clamp(r.bottom() - mine.top(), 0.0, mine.height());
    }
    TabBarController* tabs = tabBarController();
    if (tabs && tabs->isViewLoaded()) {
      TabBar* bar = tabs->tabBar();
      // A scroll view from 0 to 667 with the bar's top at 618 gets 49. If it starts below the
      // bar's top, the larger of the two tops limits the inset to the view's own height.
      const QRectF r = screenFrame(bar);
      if (!bar->isHidden() && overlapsHorizontally(r, mine))
        bottom = std::clamp(mine.bottom() - std::max(r.top(), mine.top()), 0.0, mine.height());
    }
  }
  // A scroll view that stopped being the first one gives back what it was given.
  if (m_insetScrollView && m_insetScrollView != scroll) {
    if (auto* old = qobject_cast<ScrollView*>(m_insetScrollView.data())) {
      EdgeInsets in = old->contentInset(), ind = old->scrollIndicatorInsets();
      in.top -= m_autoTop, in.bottom -= m_autoBottom;
      ind.top -= m_autoTop, ind.bottom -= m_autoBottom;
      old->setContentInset(in);
      old->setScrollIndicatorInsets(ind);
    }
    // The next scroll view has received nothing yet, so its difference must count from zero.
    m_autoTop = m_autoBottom = 0;
  }
  m_insetScrollView = scroll;
  // Layout passes come often; with nothing changed, the insets and the scroll position are left
  // alone.
  if (!scroll || (top == m_autoTop && bottom == m_autoBottom)) return;
  // Added to the insets the screen set itself, so those stay as they were.
  EdgeInsets in = scroll->contentInset(), ind = scroll->scrollIndicatorInsets();
  const double oldTop = in.top;
  // If the screen set 10 and the bar gave 64, the top is 74; when the bar shrinks to 44 it becomes
  // 74 + (44 - 64) = 54, and the screen's 10 survives.
  in.top += top - m_autoTop, in.bottom += bottom - m_autoBottom;
  ind.top += top - m_autoTop, ind.bottom += bottom - m_autoBottom;
  m_autoTop = top, m_autoBottom = bottom;
  // Not scrolled into the content yet (at the top, or still at 0 as made): the top
  // follows the new inset, so the first row shows below the bar.
  const double y = scroll->contentOffset().y();
  // Tested against the old inset, before the new one is set. With an old inset of 0 and an offset
  // of 0, a new inset of 64 moves the offset to -64; a list scrolled to 120, or pulled down past
  // its old inset, keeps its offset.
  const bool atTop = y <= 0 && y >= -oldTop;
  scroll->setContentInset(in);
  scroll->setScrollIndicatorInsets(ind);
  if (atTop) scroll->setContentOffset(QPointF(scroll->contentOffset().x(), -in.top));
}

// Reads m_view directly, so asking does not load the view; before loading, the result is an empty
// rect.
QRectF ViewController::contentRectForChild(const ViewController*) const {
  return m_view ? m_view->bounds() : QRectF();
}

// By default keeps whatever style is in force.
StatusBarStyle ViewController::preferredStatusBarStyle() const { return StatusBar::style(); }

void ViewController::setNeedsStatusBarAppearanceUpdate() { Window::requestDisplay(); }

// From the root, a presented controller is preferred at each step over the child named for the
// status bar. A controller naming itself ends the walk there; a longer cycle stops after 32 steps,
// wherever it then stands.
ViewController* ViewController::frontViewController(const Window* window) {
  ViewController* vc = rootViewController(window);
  if (!vc) return nullptr;
  // Bounded: a controller naming itself (or a cycle) must not hang the frame.
  for (int depth = 0; depth < 32; ++depth) {
    ViewController* next = vc->presentedViewController();
    if (!next) next = vc->childViewControllerForStatusBarStyle();
    if (!next || next == vc) break;
    vc = next;
  }
  return vc;
}

// No value means the window has no root controller, which differs from a controller preferring the
// current style.
std::optional<StatusBarStyle> ViewController::statusBarStyleFor(const Window* window) {
  ViewController* vc = frontViewController(window);
  if (!vc) return std::nullopt;
  return vc->preferredStatusBarStyle();
}

}  // namespace zq::ui
