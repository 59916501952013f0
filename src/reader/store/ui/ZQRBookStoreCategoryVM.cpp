#include "reader/store/ui/ZQRBookStoreCategoryVM.h"

#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ui/ZQRBookStoreCategoryVC.h"

namespace zq {

void ZQRBookStoreCategoryVM::initialize() {
  ZQRTableViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRBookStoreCategoryVC, ZQRBookStoreCategoryVM>(className());
}

}  // namespace zq
