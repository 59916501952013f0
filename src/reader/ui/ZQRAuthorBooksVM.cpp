/*
 * Pairs the author-books screen with its view model in the shared router.
 */
#include "reader/ui/ZQRAuthorBooksVM.h"

#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/ui/ZQRAuthorBooksVC.h"

namespace zq {

void ZQRAuthorBooksVM::initialize() {
  // The base set-up runs first, then the pairing is made under className().
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRAuthorBooksVC, ZQRAuthorBooksVM>(className());
}

}  // namespace zq
