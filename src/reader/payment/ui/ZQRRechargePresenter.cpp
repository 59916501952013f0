/*
 * Pushes a new recharge page onto the calling screen's own navigation stack, with a view model
 * made from the shell's reader services.
 */
#include "reader/payment/ui/ZQRRechargePresenter.h"

#include "platform/ui/NavigationController.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "reader/payment/ui/ZQRRechargeVC.h"
#include "screen/ui/ZQShell.h"

namespace zq {

void ZQRRechargePresenter::pushCoinPurchaseFrom(QObject* screen) {
  // A null screen, one that is no view controller, or one outside a navigation controller ends
  // here with nothing pushed.
  auto* vc = qobject_cast<ui::ViewController*>(screen);
  ui::NavigationController* nav = vc ? vc->navigationController() : nullptr;
  if (!nav) return;
  ZQShell& shell = ZQShell::shared();
  if (shell.readerNavigationStacks()) shell.readerNavigationStacks()->pushNavigationController(nav);
  nav->pushViewController(new ZQRRechargeVC(ZQRViewModel::create<ZQRRechargeVM>(shell.readerServices())), true);
}

}  // namespace zq
