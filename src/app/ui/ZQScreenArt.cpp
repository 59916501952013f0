#include "app/ui/ZQScreenArt.h"

#include "platform/ui/ImageStore.h"

namespace zq {

void registerScreenArt() {
  static const bool done = [] {
    struct Art {
      const char* name;
      double w, h;
      QColor color;
    };
    const QColor light(255, 255, 255, 220), pressed(200, 240, 230), hint(255, 236, 160);
    const Art art[] = {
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
    };
    for (const Art& a : art) ui::ImageStore::registerPlaceholder(QString::fromUtf8(a.name), QSizeF(a.w, a.h), a.color);
    return true;
  }();
  Q_UNUSED(done);
}

}  // namespace zq
