/*
 * Pairs the folder-list screen with its view model in the shared router.
 */
#include "reader/ui/ZQRHomeBookFolderVM.h"

#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/ui/ZQRHomeBookFolderVC.h"

namespace zq {

void ZQRHomeBookFolderVM::initialize() {
  // Base set-up runs before the pairing is made under className().
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRHomeBookFolderVC, ZQRHomeBookFolderVM>(className());
}

}  // namespace zq
