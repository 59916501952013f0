#include "reader/store/ui/ZQRHomeBookFolderVM.h"

#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ui/ZQRHomeBookFolderVC.h"

namespace zq {

void ZQRHomeBookFolderVM::initialize() {
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRHomeBookFolderVC, ZQRHomeBookFolderVM>(className());
}

}  // namespace zq
