#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"

namespace zq {

ZQRBookStoreNavigationControllerStacks::ZQRBookStoreNavigationControllerStacks(ZQRViewModelServicesImpl* services)
    : m_services(services) {
  if (m_services) m_services->setNavigator(this);
}

ZQRBookStoreNavigationControllerStacks::~ZQRBookStoreNavigationControllerStacks() {
  if (m_services && m_services->navigator() == this) m_services->setNavigator(nullptr);
}

bool ZQRBookStoreNavigationControllerStacks::pushViewModel(ZQRViewModel* viewModel, bool animated) {
  ui::NavigationController* nav = topNavigationController();
  if (!nav || !viewModel) return false;
  ZQRViewController* screen = ZQRRouter::shareInstance().viewControllerForViewModel(viewModel);
  if (!screen) return false;
  nav->pushViewController(screen, animated);
  return true;
}

void ZQRBookStoreNavigationControllerStacks::dropGone() {
  m_stack.removeIf([](const QPointer<ui::NavigationController>& nav) { return nav.isNull(); });
}

void ZQRBookStoreNavigationControllerStacks::pushNavigationController(ui::NavigationController* nav) {
  if (!nav) return;
  dropGone();
  m_stack.removeIf([nav](const QPointer<ui::NavigationController>& kept) { return kept == nav; });
  m_stack.append(nav);
}

void ZQRBookStoreNavigationControllerStacks::popNavigationController() {
  dropGone();
  if (!m_stack.isEmpty()) m_stack.removeLast();
}

ui::NavigationController* ZQRBookStoreNavigationControllerStacks::topNavigationController() {
  dropGone();
  return m_stack.isEmpty() ? nullptr : m_stack.last().data();
}

}  // namespace zq
