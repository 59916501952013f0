/*
 * Keeps a set of child controllers with the selected one's view below the tab bar, and moves the
 * bar to suit that controller. showSelected and navigationStackChanged both end in
 * updateTabBarFrame, which derives the bar's place from the current state and passes it to
 * TabBar::moveTo, where observers are told.
 */
#include "platform/ui/TabBarController.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"

#include <QPainter>

namespace zq::ui {

TabBar::TabBar(QObject* parent) : View(parent) { setBackgroundColor(QColor(0xf7, 0xf7, 0xf7)); }

void TabBar::observeFrame(QObject* owner, FrameObserver observer) {
  m_observers.emplace_back(owner, std::move(observer));
}

void TabBar::moveTo(const QRectF& frame) {
  const QRectF old = this->frame();
  if (old == frame) return;
  setFrame(frame);
  std::erase_if(m_observers, [](const auto& e) { return !e.first; });
  // The loop runs over a copy, so an observer may call observeFrame without invalidating it; the
  // test of owner covers one that dies during the calls.
  const auto snapshot = m_observers;
  for (const auto& [owner, fn] : snapshot)
    if (owner) fn(old, frame);
}

void TabBar::drawRect(QPainter& p, const QRectF&) {
  p.fillRect(QRectF(0, 0, bounds().width(), 0.5), QColor(0, 0, 0, 77));
}

TabBarController::TabBarController(QObject* parent) : ViewController(parent) {}

TabBar* TabBarController::tabBar() {
  // Loading the view runs loadView, which creates m_bar.
  view();
  return m_bar;
}

void TabBarController::setViewControllers(const QList<ViewController*>& vcs) {
  for (ViewController* vc : m_tabs) {
    if (vcs.contains(vc)) continue;
    if (vc->isViewLoaded()) vc->view()->removeFromSuperview();
    vc->willMoveToParentViewController(nullptr);
    vc->removeFromParentViewController();
    // Controllers left out of the new list are deleted, so callers must not go on using them.
    vc->deleteLater();
  }
  m_tabs = vcs;
  for (ViewController* vc : vcs) {
    addChildViewController(vc);
    vc->didMoveToParentViewController(this);
  }
  // Selection returns to the first tab; with -1, QList::value gives a null controller.
  m_selected = vcs.isEmpty() ? -1 : 0;
  if (isViewLoaded()) showSelected();
}

void TabBarController::loadView() {
  const QSizeF size = Device::profile().screenSize();
  auto* v = new View(QRectF(QPointF(0, 0), size));
  v->setBackgroundColor(Qt::white);
  setView(v);
  m_bar = new TabBar;
  m_bar->setFrame(QRectF(0, size.height() - TabBar::kHeight, size.width(), TabBar::kHeight));
  v->addSubview(m_bar);
  showSelected();
}

QRectF TabBarController::contentRectForChild(const ViewController*) const {
  return QRectF(QPointF(0, 0), Device::profile().screenSize());
}

QList<ViewController*> TabBarController::appearanceChildren() const {
  if (ViewController* vc = selectedViewController()) return {vc};
  return {};
}

void TabBarController::showSelected() {
  ViewController* vc = selectedViewController();
  if (!vc) return;
  View* v = vc->view();  // only the selected tab loads
  v->setFrame(contentRectForChild(vc));
  if (v->superview() != view()) view()->insertSubviewBelow(v, m_bar);
  updateTabBarFrame(false);
}

void TabBarController::setSelectedIndex(int index) {
  if (index < 0 || index >= m_tabs.size()) {
    reportMisuse("TabBarController", QStringLiteral("select missing tab %1 of %2").arg(index).arg(m_tabs.size()));
    return;
  }
  if (index == m_selected) return;
  ViewController* from = selectedViewController();
  ViewController* to = m_tabs[index];
  // Stored before the view test, so a choice made early takes effect when loadView calls
  // showSelected.
  m_selected = index;
  if (!isViewLoaded()) return;
  // Read once, so the Will and Did calls stay paired whatever a handler does.
  const bool visible = isVisible();
  if (visible && from) from->sendAppearance(AppearanceEvent::WillDisappear, false);
  if (visible) to->sendAppearance(AppearanceEvent::WillAppear, false);
  if (from && from->isViewLoaded()) from->view()->removeFromSuperview();
  showSelected();
  if (visible && from) from->sendAppearance(AppearanceEvent::DidDisappear, false);
  if (visible) to->sendAppearance(AppearanceEvent::DidAppear, false);
}

void TabBarController::navigationStackChanged(NavigationController* nav, bool animated) {
  if (nav == selectedViewController()) updateTabBarFrame(animated);
}

void TabBarController::updateTabBarFrame(bool animated) {
  if (!m_bar) return;
  const QSizeF size = Device::profile().screenSize();
  bool hide = false;
  // A root controller keeps the bar even if it asks to hide it: the stack must hold more than one.
  if (auto* nav = qobject_cast<NavigationController*>(selectedViewController()))
    if (ViewController* top = nav->topViewController()) hide = nav->viewControllers().size() > 1 && top->hidesBottomBarWhenPushed();
  // On a 320 by 568 screen the hidden bar goes to (-320, 519): it leaves sideways at the same
  // height.
  const QRectF target(hide ? -size.width() : 0, size.height() - TabBar::kHeight, size.width(), TabBar::kHeight);
  if (animated) Animator::animate(NavigationController::kTransitionDuration, [this, target] { m_bar->moveTo(target); });
  else m_bar->moveTo(target);
}

}  // namespace zq::ui
