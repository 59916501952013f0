/*
 * Registers the three shared picture tables that the book pages draw on; call it before looking
 * those pictures up.
 */
#include "reader/book/ui/ZQRBookDetailArt.h"

#include "pay/ui/ZQRewardArt.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

void registerBookDetailArt() {
  registerCommonArt();           // "loading_cover"
  registerRewardArt();           // "avatar-default"
  registerListenCollectionArt(); // "vip_special_icon"
}

}  // namespace zq
