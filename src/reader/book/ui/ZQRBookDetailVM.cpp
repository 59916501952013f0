#include "reader/book/ui/ZQRBookDetailVM.h"

#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/book/ui/ZQRBookDetailVC.h"

namespace zq {

void ZQRBookDetailVM::initialize() {
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRBookDetailVC, ZQRBookDetailVM>(className());
}

}  // namespace zq
