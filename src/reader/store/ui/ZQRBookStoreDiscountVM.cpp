#include "reader/store/ui/ZQRBookStoreDiscountVM.h"

#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ui/ZQRBookStoreDiscountVC.h"

namespace zq {

void ZQRBookStoreDiscountVM::initialize() {
  ZQRTableViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRBookStoreDiscountVC, ZQRBookStoreDiscountVM>(className());
}

}  // namespace zq
