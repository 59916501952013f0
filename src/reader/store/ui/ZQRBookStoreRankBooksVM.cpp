#include "reader/store/ui/ZQRBookStoreRankBooksVM.h"

#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ui/ZQRBookStoreRankBooksVC.h"

namespace zq {

void ZQRBookStoreRankBooksVM::initialize() {
  ZQRTableViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRBookStoreRankBooksVC, ZQRBookStoreRankBooksVM>(className());
}

}  // namespace zq
