#include "pay/ui/ZQPointsArt.h"

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

void registerPointsArt() {
  using ui::ImageStore;
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  ImageStore::registerIcons("points", {
      // name                        glyph              colour                  w   h
      // The account header's sign-in button: unsigned (orange) and signed (grey).
      {"icon_account_Sign_orange",  "event_available", art::kOrange,           14, 14},
      {"icon_account_Sign_gray",    "event_available", QColor(198, 198, 198),  14, 14},
  });
}

}  // namespace zq
