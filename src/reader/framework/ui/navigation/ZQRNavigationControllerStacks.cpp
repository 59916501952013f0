/*
 * Carries out the reader's navigation calls on an ordered list of navigation controllers. Push and
 * present first get a screen from the router and a target from the end of the list, while pop and
 * dismiss work on that end directly. The list holds guarded pointers and owns nothing, so
 * destroyed controllers are pruned before it is read. Present and dismiss keep the list in step
 * with the screen by adding or removing one controller per call.
 */
#include "reader/framework/ui/navigation/ZQRNavigationControllerStacks.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "reader/framework/ui/navigation/ZQRNavigationController.h"
#include "reader/framework/ui/navigation/ZQRNormalViewControllerModel.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "screen/ui/ZQShell.h"

namespace zq {

ZQRNavigationControllerStacks::ZQRNavigationControllerStacks(ZQRViewModelServicesImpl* services)
    : m_services(services) {
  registerNavigationHooks();
}

ZQRNavigationControllerStacks::~ZQRNavigationControllerStacks() {
  // A keeper made later may have taken over the services, and its registration must survive this
  // destruction. The services are held by a raw pointer and read here, so they have to outlive the
  // keeper.
  if (m_services && m_services->navigationStacks() == this) m_services->setNavigationStacks(nullptr);
}

void ZQRNavigationControllerStacks::registerNavigationHooks() {
  if (m_services) m_services->setNavigationStacks(this);
}

// A QPointer turns null when its controller is destroyed but keeps its place in the list. Without
// this step the last entry could be null while a live controller sits below it.
void ZQRNavigationControllerStacks::dropGone() {
  m_navigationControllers.removeIf([](const QPointer<ui::NavigationController>& nav) { return nav.isNull(); });
}

void ZQRNavigationControllerStacks::pushNavigationController(ui::NavigationController* nav) {
  if (!nav) return;
  dropGone();
  // Removing before appending keeps each controller listed once: with [A, B], pushing A gives [B,
  // A], not [A, B, A].
  m_navigationControllers.removeIf([nav](const QPointer<ui::NavigationController>& kept) { return kept == nav; });
  m_navigationControllers.append(nav);
}

ui::NavigationController* ZQRNavigationControllerStacks::popNavigationController() {
  dropGone();
  return m_navigationControllers.isEmpty() ? nullptr : m_navigationControllers.takeLast().data();
}

ui::NavigationController* ZQRNavigationControllerStacks::topNavigationController() {
  dropGone();
  return m_navigationControllers.isEmpty() ? nullptr : m_navigationControllers.last().data();
}

QList<ui::NavigationController*> ZQRNavigationControllerStacks::navigationControllers() {
  dropGone();
  QList<ui::NavigationController*> out;
  for (const auto& nav : m_navigationControllers) out.append(nav.data());
  return out;
}

ui::Window* ZQRNavigationControllerStacks::window() const {
  if (m_window) return m_window;
  return ZQShell::shared().window();
}

void ZQRNavigationControllerStacks::discard(ui::ViewController* screen, const std::shared_ptr<ZQRViewModel>& viewModel) {
  // A screen with a parent object or a parent controller belongs to someone else and must not be
  // deleted here.
  if (!screen || screen->parent() || screen->parentViewController()) return;
  const auto* attached = dynamic_cast<const ZQRViewModelAttachDataProtocol*>(viewModel.get());
  // An attached screen is the view model's to keep, and it may be asked for again.
  if (attached && attached->attachViewController() == screen) return;
  delete screen;
}

ui::ViewController* ZQRNavigationControllerStacks::screenFor(const std::shared_ptr<ZQRViewModel>& viewModel,
                                                             ui::NavigationController*& target) {
  // The router may build a new screen before it is known whether a target exists, so with an empty
  // list that screen has to be discarded or it would leak.
  ui::ViewController* screen = ZQRRouter::shareInstance().viewControllerForViewModel(viewModel);
  if (!screen) return nullptr;
  target = topNavigationController();
  if (target) return screen;
  discard(screen, viewModel);
  return nullptr;
}

ui::NavigationController* ZQRNavigationControllerStacks::wrapped(ui::ViewController* screen) {
  // A screen that is already a navigation controller is used as it is, which avoids nesting one
  // inside another.
  auto* nav = qobject_cast<ui::NavigationController*>(screen);
  return nav ? nav : new ZQRNavigationController(screen);
}

void ZQRNavigationControllerStacks::pushViewModel(const std::shared_ptr<ZQRViewModel>& viewModel, bool animated) {
  ui::NavigationController* nav = nullptr;
  if (ui::ViewController* screen = screenFor(viewModel, nav)) nav->pushViewController(screen, animated);
}

void ZQRNavigationControllerStacks::popViewModelAnimated(bool animated) {
  ui::NavigationController* nav = topNavigationController();
  if (!nav) return;
  nav->popViewController(animated);
  // Counted after the pop: from three screens two remain and the controller stays listed, from two
  // only the root remains and it comes off. Later calls then act on the controller below it.
  if (nav->viewControllers().size() == 1) popNavigationController();
}

void ZQRNavigationControllerStacks::popToRootViewModelAnimated(bool animated) {
  if (ui::NavigationController* nav = topNavigationController()) nav->popToRootViewController(animated);
}

void ZQRNavigationControllerStacks::presentViewModel(const std::shared_ptr<ZQRViewModel>& viewModel, bool animated,
                                                     std::function<void()> completion) {
  ui::NavigationController* presenter = nullptr;
  // The presenter is fetched before the new controller is listed, because afterwards the top would
  // be the new controller itself.
  ui::ViewController* screen = screenFor(viewModel, presenter);
  if (!screen) return;
  ui::NavigationController* nav = wrapped(screen);
  pushNavigationController(nav);
  presenter->presentViewController(nav, animated, std::move(completion));
}

void ZQRNavigationControllerStacks::dismissViewModelAnimated(bool animated, std::function<void()> completion) {
  // The presented controller comes off first, so that the top is then the one below it, which is
  // asked to dismiss. With [A, B], B is removed and A dismisses.
  if (!popNavigationController()) return;
  if (ui::NavigationController* presenter = topNavigationController())
    presenter->dismissViewController(animated, std::move(completion));
}

void ZQRNavigationControllerStacks::resetRootViewModel(const std::shared_ptr<ZQRViewModel>& viewModel) {
  // The router is asked directly rather than through screenFor, since a reset needs no listed
  // controller to start from.
  ui::ViewController* screen = ZQRRouter::shareInstance().viewControllerForViewModel(viewModel);
  if (!screen) return;
  ui::NavigationController* nav = wrapped(screen);
  // The old controllers are only forgotten here, not deleted. The list is already replaced when
  // the window changes its root.
  m_navigationControllers.clear();
  m_navigationControllers.append(nav);
  if (ui::Window* target = window()) ui::ViewController::setRootViewController(target, nav);
}

}  // namespace zq
