#include "widgets/ui/segments/ZQSegmentArt.h"

#include "platform/ui/ImageStore.h"

#include <QColor>

namespace zq {

void registerSegmentArt() {
  static const bool done = [] {
    ui::ImageStore::registerPlaceholders({
        // The pill behind the navigation bar's selected title (stretched between 16-point caps).
        {"nav_item_highlight", 40, 29, QColor(255, 255, 255, 70)},
        {"triangle_white", 15, 7, QColor(37, 191, 160)},
        {"icon_redeem_task_list_u", 18, 18, QColor(160, 160, 160)},
        {"icon_redeem_task_list_p", 18, 18, QColor(45, 191, 162)},
        {"icon_redeem_redeem_u", 18, 18, QColor(160, 160, 160)},
        {"icon_redeem_redeem_p", 18, 18, QColor(45, 191, 162)},
    });
    return true;
  }();
  Q_UNUSED(done);
}

}  // namespace zq
