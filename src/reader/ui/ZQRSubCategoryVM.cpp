/*
 * Gives the shared router the screen type for this view model's class name, once the base has
 * initialised.
 */
#include "reader/ui/ZQRSubCategoryVM.h"

#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/ui/ZQRSubCategoryVC.h"

namespace zq {

void ZQRSubCategoryVM::initialize() {
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRSubCategoryVC, ZQRSubCategoryVM>(className());
}

}  // namespace zq
