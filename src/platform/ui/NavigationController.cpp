/*
 * Runs a stack of child controllers through a queue of operations, one transition at a time. Push,
 * pop and replace hand a closure to run(); next() starts it, swapTop exchanges the two views, and
 * its final step clears m_busy and calls next() again. The closures look at the stack when they
 * start, since earlier ones may have changed it. m_stack is updated before the views move, because
 * the bar's items are taken from it. Hiding and showing the bar has a queue of its own and does
 * not wait for pushes or pops.
 */
#include "platform/ui/NavigationController.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace zq::ui {

namespace {
constexpr double kStatusArea = 20;
const std::string kBackControlKey = "zq.navigation.backControl";

// The controller's view. While the screens slide it lets a touch through only to a back
// control of the screen sliding in (`incoming`, set for a push) or of the bar, hit where
// it will stand; every other touch reaches neither screen.
class NavigationContainer : public View {
 public:
  using View::View;
  bool sliding = false;
  QPointer<View> incoming;
  QPointer<View> bar;

  View* hitTest(const QPointF& point, TouchEvent* event) override {
    View* hit = View::hitTest(point, event);
    // During a slide even the container itself is no target, so a touch on bare background is
    // dropped as well.
    if (!sliding || !hit || hit == this) return sliding ? nullptr : hit;
    const bool onIncoming = (incoming && hit->isDescendantOf(incoming)) || (bar && hit->isDescendantOf(bar));
    if (!onIncoming) return nullptr;
    // The hit may be a part inside the control, such as its label, so the superviews are searched
    // for the mark up to this container.
    for (View* v = hit; v && v != this; v = v->superview())
      if (NavigationController::isBackControl(v)) return hit;
    return nullptr;
  }
};
}  // namespace

void NavigationController::markBackControl(View* control) {
  if (control) control->associated().set(kBackControlKey, true);
}

bool NavigationController::isBackControl(const View* view) {
  return view && view->associated().value<bool>(kBackControlKey, false);
}

NavigationController::NavigationController(ViewController* root, QObject* parent) : ViewController(parent) {
  if (root) {
    addChildViewController(root);
    m_stack << root;
    root->didMoveToParentViewController(this);
  }
}

NavigationBar* NavigationController::navigationBar() {
  // Loads the view if needed, as the bar is made in loadView and is null before.
  view();
  return m_bar;
}

bool NavigationController::showsBlackBar() const {
  // Testing m_barRequested makes the answer change as soon as a hide is asked for, while the bar
  // is still sliding out.
  return m_bar && !m_barRequested && !m_bar->isHidden() && m_bar->barStyle() == NavigationBar::BarStyle::Black;
}

ViewController* NavigationController::childViewControllerForStatusBarStyle() const {
  return showsBlackBar() ? nullptr : topViewController();
}

StatusBarStyle NavigationController::preferredStatusBarStyle() const {
  return showsBlackBar() ? StatusBarStyle::Light : ViewController::preferredStatusBarStyle();
}

void NavigationController::loadView() {
  const QSizeF size = Device::profile().screenSize();
  auto* v = new NavigationContainer(QRectF(QPointF(0, 0), size));
  v->setBackgroundColor(Qt::white);
  setView(v);
  m_bar = new NavigationBar;
  v->bar = m_bar;
  m_bar->setFrame(QRectF(0, kStatusArea, size.width(), NavigationBar::kHeight));
  m_bar->setBackAction([this] { popViewController(true); });
  v->addSubview(m_bar);
  if (ViewController* top = topViewController()) {
    View* tv = top->view();
    tv->setFrame(contentRectForChild(top));
    v->insertSubview(tv, 0);
  }
  updateBarItems();
}

QRectF NavigationController::contentRectForChild(const ViewController* child) const {
  Q_UNUSED(child);
  const QSizeF size = Device::profile().screenSize();
  // On a 320 by 480 screen a visible opaque bar gives a top of 64 and a height of 416. With a
  // translucent or hidden bar, or a child that extends under opaque bars, the content gets the
  // full 480 from 0.
  const bool below = m_bar && !m_barHidden && !m_bar->isTranslucent() && !(child && child->extendedLayoutIncludesOpaqueBars());
  const double top = below ? kStatusArea + NavigationBar::kHeight : 0;
  return QRectF(0, top, size.width(), size.height() - top);
}

QList<ViewController*> NavigationController::appearanceChildren() const {
  if (ViewController* top = topViewController()) return {top};
  return {};
}

ViewController* NavigationController::visibleViewController() const {
  ViewController* top = topViewController();
  return top && top->presentedViewController() ? top->presentedViewController() : top;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  view();
  m_barRequested = hidden;
  if (m_barAnimating) {
    m_barQueue.emplace_back(hidden, animated);
    return;
  }
  applyBarHidden(hidden, animated);
}

void NavigationController::applyBarHidden(bool hidden, bool animated) {
  if (hidden == m_barHidden) return;
  // Set before the change runs, since contentRectForChild reads it to size the content for the new
  // state.
  m_barHidden = hidden;
  const QSizeF size = Device::profile().screenSize();
  const QRectF shown(0, kStatusArea, size.width(), NavigationBar::kHeight);
  // Moved up by 64, the bar goes from y = 20 to -44, which puts its lower edge at the top of the
  // screen.
  const QRectF target = hidden ? shown.translated(0, -(kStatusArea + NavigationBar::kHeight)) : shown;
  // A bar coming in must be visible while it slides; one going out is hidden only after its slide.
  if (!hidden) m_bar->setHidden(false);
  auto change = [this, target] {
    m_bar->setFrame(target);
    if (ViewController* top = topViewController()) {
      top->view()->setFrame(contentRectForChild(top));
      top->view()->setNeedsLayout();  // its scroll view's bar insets change too
    }
  };
  if (!animated) {
    change();
    if (m_barHidden) m_bar->setHidden(true);
    return;
  }
  m_barAnimating = true;
  QPointer<NavigationController> self(this);
  Animator::animate(kTransitionDuration, change, [self](bool) {
    if (!self) return;
    if (self->m_barHidden) self->m_bar->setHidden(true);
    self->m_barAnimating = false;
    // The requests that came during the slide, in order.
    while (!self->m_barAnimating && !self->m_barQueue.empty()) {
      const auto [h, a] = self->m_barQueue.front();
      self->m_barQueue.pop_front();
      // An unanimated request completes here and the loop goes on. An animated one that changes
      // the state sets m_barAnimating again, which ends the loop and leaves the rest to its own
      // completion.
      self->applyBarHidden(h, a);
    }
  });
}

void NavigationController::run(std::function<void()> op) {
  m_queue.push_back(std::move(op));
  if (!m_busy) next();
}

void NavigationController::next() {
  while (!m_busy && !m_queue.empty()) {
    auto op = std::move(m_queue.front());
    // Taken off the queue before it runs, because the operation can itself lead to next(), as an
    // unanimated swapTop does, and would then be started twice.
    m_queue.pop_front();
    op();
  }
}

void NavigationController::pushViewController(ViewController* vc, bool animated, Completion completion) {
  if (!vc || vc->parentViewController() || m_stack.contains(vc) || vc->presentingViewController()) {
    reportMisuse("NavigationController", QStringLiteral("push of a controller that is already in a stack"));
    return;
  }
  // Taken now, so a second push of the same controller is refused at once.
  addChildViewController(vc);
  QPointer<ViewController> guard(vc);
  // The controller may be deleted while the push waits; the weak pointer then makes the operation
  // do nothing.
  run([this, guard, animated, completion] {
    if (guard) doPush(guard, animated, completion);
  });
}

void NavigationController::doPush(ViewController* vc, bool animated, Completion completion) {
  ViewController* from = topViewController();
  m_stack << vc;
  // Without a view there is nothing to slide; loadView later shows whatever is on top by then.
  if (!isViewLoaded()) {
    vc->didMoveToParentViewController(this);
    if (completion) completion();
    return;
  }
  swapTop(from, vc, true, animated, [vc, completion, this] {
    vc->didMoveToParentViewController(this);
    if (completion) completion();
  });
}

ViewController* NavigationController::popViewController(bool animated, Completion completion) {
  if (m_stack.size() <= 1 && !m_busy) return nullptr;
  // Read before run(), which may shorten the stack at once. During a transition the top at the
  // pop's turn is not settled yet, so null is returned although the pop is queued.
  ViewController* popped = m_busy ? nullptr : m_stack.last();
  run([this, animated, completion] {
    // With three controllers, index 1 is the new top. The size is checked again because earlier
    // operations may have left only the root, and then just the completion runs.
    if (m_stack.size() > 1) doPopTo(int(m_stack.size()) - 2, animated, completion);
    else if (completion) completion();
  });
  return popped;
}

QList<ViewController*> NavigationController::popToViewController(ViewController* vc, bool animated) {
  const int index = int(m_stack.indexOf(vc));
  if (index < 0) {
    reportMisuse("NavigationController", QStringLiteral("pop to a controller that is not in the stack"));
    return {};
  }
  QList<ViewController*> popped = m_stack.mid(index + 1);
  QPointer<ViewController> target(vc);
  run([this, target, animated] {
    // Looked up again, as the stack may have changed while this waited; the returned list reflects
    // the stack at the time of the call.
    const int i = int(m_stack.indexOf(target.data()));
    if (target && i >= 0 && i < m_stack.size() - 1) doPopTo(i, animated, {});
  });
  return popped;
}

QList<ViewController*> NavigationController::popToRootViewController(bool animated) {
  if (m_stack.isEmpty()) return {};
  return popToViewController(m_stack.first(), animated);
}

void NavigationController::doPopTo(int index, bool animated, Completion completion) {
  ViewController* from = topViewController();
  ViewController* to = m_stack[index];
  // With A, B, C and index 0, B and C are removed and C slides out to show A. swapTop sends
  // appearance events to C and A only, as B was not on screen.
  const QList<ViewController*> removed = m_stack.mid(index + 1);
  for (ViewController* vc : removed) vc->willMoveToParentViewController(nullptr);
  m_stack = m_stack.mid(0, index + 1);
  // Runs after the slide, since the outgoing view is still on screen until then.
  auto finish = [removed, completion] {
    for (ViewController* vc : removed) {
      vc->removeFromParentViewController();
      // Destroyed on a later turn: callbacks of this turn may still hold it.
      QPointer<ViewController> p(vc);
      dispatchMain([p] { delete p.data(); });
    }
    if (completion) completion();
  };
  if (!isViewLoaded()) {
    finish();
    return;
  }
  swapTop(from, to, false, animated, finish);
}

void NavigationController::setViewControllers(const QList<ViewController*>& vcs, bool animated) {
  QList<QPointer<ViewController>> list;
  for (ViewController* vc : vcs) list << vc;
  run([this, list, animated] {
    ViewController* from = topViewController();
    QList<ViewController*> next;
    // Controllers deleted while this waited are skipped and repeats dropped, the first place
    // winning: A, B, A becomes A, B with B on top.
    for (const auto& p : list)
      if (p && !next.contains(p.data())) next << p.data();
    if (next.isEmpty()) return;
    QList<ViewController*> removed;
    for (ViewController* vc : m_stack)
      if (!next.contains(vc)) removed << vc;
    for (ViewController* vc : next)
      if (vc->parentViewController() != this) addChildViewController(vc);
    m_stack = next;
    ViewController* to = next.last();
    auto finish = [this, removed, next] {
      for (ViewController* vc : next) vc->didMoveToParentViewController(this);
      for (ViewController* vc : removed) {
        vc->willMoveToParentViewController(nullptr);
        vc->removeFromParentViewController();
        QPointer<ViewController> p(vc);
        dispatchMain([p] { delete p.data(); });
      }
    };
    // With the same controller on top there is nothing to exchange, but the bar's items and the
    // top view's frame still have to follow the new stack.
    if (!isViewLoaded() || from == to) {
      if (isViewLoaded()) layoutBarAndTop();
      finish();
      return;
    }
    swapTop(from, to, true, animated, finish);
  });
}

void NavigationController::swapTop(ViewController* from, ViewController* to, bool push, bool animated,
                                   std::function<void()> after) {
  View* container = view();
  const bool visible = isVisible() || isVisibleAppearing();
  const QRectF content = contentRectForChild(to);
  View* toView = to->view();
  if (from) from->sendAppearance(AppearanceEvent::WillDisappear, animated);
  toView->setFrame(content);
  if (visible) to->sendAppearance(AppearanceEvent::WillAppear, animated);
  if (from && from->isViewLoaded() && from->view()->superview() == container) {
    // A pushed view goes above the old one to slide over it; on a pop the new top goes below, to
    // be uncovered.
    if (push) container->insertSubviewAbove(toView, from->view());
    else container->insertSubviewBelow(toView, from->view());
  } else {
    container->insertSubview(toView, 0);
  }
  updateBarItems();
  tellTabBar(animated);
  m_busy = true;
  QPointer<NavigationController> self(this);
  QPointer<ViewController> f(from), t(to);
  auto done = [self, f, t, visible, animated, after](bool) {
    if (!self) return;
    if (f && f != t && f->isViewLoaded()) f->view()->removeFromSuperview();
    if (f && f != t) f->sendAppearance(AppearanceEvent::DidDisappear, animated);
    if (t && visible) t->sendAppearance(AppearanceEvent::DidAppear, animated);
    // Cleared before after(), so an operation issued from a completion need not wait for another
    // slide to end; it joins the end of the queue, so those already waiting go first.
    self->m_busy = false;
    if (after) after();
    self->next();
  };
  if (!animated || !from) {
    done(true);
    return;
  }
  const double w = content.width();
  View* fromView = from->view();
  // At a width of 320 a push starts the new view at 320 and sends the old one to about -107; a pop
  // starts the new top at about -107 and sends the old one to 320. The start is set without
  // animation so that only the move away from it is animated.
  Animator::performWithoutAnimation([&] { toView->setFrame(content.translated(push ? w : -w / 3, 0)); });
  // While the screens slide, touches reach neither but a back control of the screen
  // pushed (NavigationContainer): a tap there goes back once the slide ends.
  if (auto* slides = dynamic_cast<NavigationContainer*>(container)) {
    slides->sliding = true;
    slides->incoming = push ? toView : nullptr;
  }
  QPointer<View> guardedContainer(container);
  Animator::animate(kTransitionDuration, [=] {
    toView->setFrame(content);
    fromView->setFrame(fromView->frame().translated(push ? -w / 3 : w, 0));
  }, [done, guardedContainer](bool finished) {
    if (auto* c = dynamic_cast<NavigationContainer*>(guardedContainer.data())) {
      // Reset before done(), which may start the next queued slide at once; resetting afterwards
      // would open the screens to touches during that slide.
      c->sliding = false;
      c->incoming = nullptr;
    }
    done(finished);
  });
}

void NavigationController::layoutBarAndTop() {
  if (ViewController* top = topViewController()) {
    View* tv = top->view();
    tv->setFrame(contentRectForChild(top));
    if (tv->superview() != view()) view()->insertSubview(tv, 0);
  }
  updateBarItems();
}

void NavigationController::updateBarItems() {
  // Before loadView there is no bar; loadView calls this at its end to catch up with the stack.
  if (!m_bar) return;
  QList<NavigationItem*> items;
  for (ViewController* vc : m_stack) items << vc->navigationItem();
  m_bar->setItems(items);
  view()->bringSubviewToFront(m_bar);
}

void NavigationController::tellTabBar(bool animated) {
  if (TabBarController* tabs = tabBarController()) tabs->navigationStackChanged(this, animated);
}

}  // namespace zq::ui
