/*
 * Makes the router pairing from the constructor, not from an initialize() override.
 */
#include "reader/ui/ZQRBookDetailVM.h"

#include "reader/ui/ZQRBookDetailVC.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"

namespace zq {

ZQRBookDetailVM::ZQRBookDetailVM(ZQRViewModelServicesImpl* services, const QVariantMap& params, QObject* parent)
    : ZQRViewModel(services, params, parent) {
  // Repeated for each instance made; the two template arguments name the pair.
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRBookDetailVC, ZQRBookDetailVM>();
}

}  // namespace zq
