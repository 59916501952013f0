/*
 * Pairs the folder's book screen with its view model in the shared router.
 */
#include "reader/ui/ZQRBookFolderBooksVM.h"

#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/ui/ZQRBookFolderBooksVC.h"

namespace zq {

void ZQRBookFolderBooksVM::initialize() {
  // Base set-up comes before the pairing, which is made under className().
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRBookFolderBooksVC, ZQRBookFolderBooksVM>(className());
}

}  // namespace zq
