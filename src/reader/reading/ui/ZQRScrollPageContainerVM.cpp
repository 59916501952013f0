#include "reader/reading/ui/ZQRScrollPageContainerVM.h"

#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/reading/ui/ZQRScrollPageContainerVC.h"

namespace zq {

void ZQRScrollPageContainerVM::initialize() {
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRScrollPageContainerVC, ZQRScrollPageContainerVM>(className());
}

}  // namespace zq
