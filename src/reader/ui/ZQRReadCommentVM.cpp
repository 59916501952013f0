/*
 * Pairs the comment screen with its view model in the shared router.
 */
#include "reader/ui/ZQRReadCommentVM.h"

#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/ui/ZQRReadCommentVC.h"

namespace zq {

void ZQRReadCommentVM::initialize() {
  // Base set-up runs first; the pairing then goes in under className().
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRReadCommentVC, ZQRReadCommentVM>(className());
}

}  // namespace zq
