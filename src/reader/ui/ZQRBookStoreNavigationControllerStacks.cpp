/*
 * Keeps an ordered list of weak pointers to navigation controllers, last on top. Push, pop and top
 * each purge dead entries first, so none of them acts on a destroyed controller.
 */
#include "reader/ui/ZQRBookStoreNavigationControllerStacks.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

namespace zq {

ZQRBookStoreNavigationControllerStacks::ZQRBookStoreNavigationControllerStacks(ZQRViewModelServicesImpl* services)
    : m_services(services) {}

void ZQRBookStoreNavigationControllerStacks::dropGone() {
  // A QPointer turns null when its object is destroyed.
  m_stack.removeIf([](const QPointer<ui::NavigationController>& nav) { return nav.isNull(); });
}

void ZQRBookStoreNavigationControllerStacks::pushNavigationController(ui::NavigationController* nav) {
  if (!nav) return;
  dropGone();
  // Keeps each controller at one place: pushing A onto [A, B] gives [B, A].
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
