#include "reader/payment/ui/ZQRRechargePresenter.h"

#include "app/ui/ZQAppDelegate.h"
#include "platform/ui/NavigationController.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "reader/payment/ui/ZQRRechargeVC.h"

namespace zq {

void ZQRRechargePresenter::pushCoinPurchaseFrom(QObject* screen) {
  auto* vc = qobject_cast<ui::ViewController*>(screen);
  ui::NavigationController* nav = vc ? vc->navigationController() : nullptr;
  if (!nav) return;
  ZQAppDelegate* app = ZQAppDelegate::shared();
  if (app && app->navigationStacks()) app->navigationStacks()->pushNavigationController(nav);
  nav->pushViewController(new ZQRRechargeVC(ZQRViewModel::create<ZQRRechargeVM>(app ? app->services() : nullptr)), true);
}

}  // namespace zq
