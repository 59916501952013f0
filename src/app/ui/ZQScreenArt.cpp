#include "app/ui/ZQScreenArt.h"

#include "platform/ui/ImageStore.h"

namespace zq {

void registerScreenArt() {
  static const bool done = [] {
    const QColor light(255, 255, 255, 220), pressed(200, 240, 230), hint(255, 236, 160);
    ui::ImageStore::registerPlaceholders({
        {"back_icon", 13, 22, light},
        {"back_click", 13, 22, pressed},
        {"nav_bar_button", 61, 31, QColor(22, 160, 133)},
        {"nav_bar_click_button", 61, 31, QColor(17, 130, 108)},
        {"classify", 160, 80, hint},
        {"fenlei", 44, 45, light},
        {"original classification", 275, 55, hint},
        {"subclassification", 208, 75, hint},
        {"zhufenlei", 80, 75, light},
        {"zifenlei", 76, 40, light},
        {"arrows", 60, 17, hint},
        {"around", 141, 45, light},
    });
    return true;
  }();
  Q_UNUSED(done);
}

}  // namespace zq
