#include "store/ui/categories/ZQCategoryArt.h"

#include "platform/ui/ImageStore.h"
#include "widgets/ui/segments/ZQSegmentBarArt.h"

namespace zq {

void registerCategoryArt() {
  static const bool done = [] {
    ui::ImageStore::registerPlaceholders({
        {"category_default", 36, 36, QColor(225, 225, 225)},
        {"subclassification_hot_icon", 12, 12, QColor(243, 156, 17)},
    });
    registerSegmentBarArt();
    return true;
  }();
  Q_UNUSED(done);
}

}  // namespace zq
