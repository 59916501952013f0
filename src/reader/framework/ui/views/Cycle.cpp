/*
 * Passes both arguments unchanged to circleImageViewWithBorderWidth, which does the work.
 */
#include "reader/framework/ui/views/Cycle.h"

#include "base/ImageWebCache.h"

namespace zq {

void zqr_circleImageViewWithBorderWidth(ui::View* view, double borderWidth) {
  circleImageViewWithBorderWidth(view, borderWidth);
}

}  // namespace zq
