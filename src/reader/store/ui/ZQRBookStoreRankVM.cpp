#include "reader/store/ui/ZQRBookStoreRankVM.h"

#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ui/ZQRBookStoreRankVC.h"

namespace zq {

void ZQRBookStoreRankVM::initialize() {
  ZQRTableViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRBookStoreRankVC, ZQRBookStoreRankVM>(className());
}

}  // namespace zq
