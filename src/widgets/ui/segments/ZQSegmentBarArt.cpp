#include "widgets/ui/segments/ZQSegmentBarArt.h"

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QColor>

namespace zq {

void registerSegmentBarArt() {
  static bool done = false;
  if (done) return;
  done = true;
  // The list arrows "pulldown" and "pullup" are common art.
  registerCommonArt();
  const QColor panel(248, 248, 248);
  QColor clear = panel;
  clear.setAlpha(0);
  ui::ImageStore::registerFaces("segments", {
      // name       w    h   fill                   radius  border  gradient end
      {"seg_line",  1,   20, QColor(228, 228, 234)},
      // The page picker's fade over the last row: clear at the top, the panel's grey below.
      {"mask",      375, 24, clear,                 0,      {},     panel},
  });
}

}  // namespace zq
