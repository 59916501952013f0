#include "store/ui/categories/ZQCategoryArt.h"

#include "platform/ui/ImageStore.h"
#include "widgets/ui/segments/ZQSegmentBarArt.h"

namespace zq {

void registerCategoryArt() {
  static const bool done = [] {
    ui::ImageStore::registerPlaceholders({
        {"category_default", 36, 36, QColor(225, 225, 225)},
        {"subclassification_hot_icon", 12, 12, QColor(243, 156, 17)},
        // The radio page's header: its dark picture, and a tile's icon before and while loading.
        {"hot_anchor_list_top_bg", 375, 375, QColor(58, 62, 74)},
        {"mine_download", 36, 36, QColor(255, 255, 255, 150)},
        {"radio_default", 36, 36, QColor(200, 200, 200)},
    });
    registerSegmentBarArt();
    return true;
  }();
  Q_UNUSED(done);
}

}  // namespace zq
