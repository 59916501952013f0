#include "pay/ui/ZQMissionsArt.h"

#include "pay/ui/ZQMoneyArt.h"
#include "pay/ui/ZQPointsArt.h"
#include "platform/ui/ImageStore.h"
#include "reader/ui/ZQReaderArt.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/segments/ZQSegmentArt.h"

namespace zq {

void registerMissionsArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  registerMoneyArt();
  registerPointsArt();
  registerSegmentArt();
  registerReaderArt();
  const QColor menu(51, 51, 51);
  ui::ImageStore::registerIcons("missions", {
      // name                        glyph           colour  w   h   em
      // The more menu: point records, points rules (redeem records take the segment's icon).
      {"icon_more_points_record",   "receipt_long",  menu,   18, 18, 18},
      {"icon_more_integral_rules",  "help_outline",  menu,   18, 18, 18},
  });
}

}  // namespace zq
