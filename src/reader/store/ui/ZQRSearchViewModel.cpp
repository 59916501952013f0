#include "reader/store/ui/ZQRSearchViewModel.h"

#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ui/ZQRSearchViewController.h"

namespace zq {

void ZQRSearchViewModel::initialize() {
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRSearchViewController, ZQRSearchViewModel>(className());
}

}  // namespace zq
