/*
 * Pushes a new membership page when the given object is a view controller inside a navigation
 * controller, and otherwise does nothing.
 */
#include "pay/ui/ZQVipMemberPresenter.h"

#include "pay/ui/ZQVipMemberVC.h"
#include "platform/ui/NavigationController.h"

namespace zq {

void ZQVipMemberPresenter::pushVIPPurchaseFrom(QObject* screen) {
  auto* vc = qobject_cast<ui::ViewController*>(screen);
  ui::NavigationController* nav = vc ? vc->navigationController() : nullptr;
  if (nav) nav->pushViewController(new ZQVipMemberVC, true);
}

}  // namespace zq
