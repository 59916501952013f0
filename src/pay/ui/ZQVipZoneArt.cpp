#include "pay/ui/ZQVipZoneArt.h"

#include "platform/ui/ImageStore.h"

namespace zq {

void registerVipZoneArt() {
  static const bool done = [] {
    const ui::ImageStore::PlaceholderArt art[] = {
        {"banner_bg_720x238", 360, 119, QColor(232, 226, 214)},
        {"icon_members_only_gift", 18, 21, QColor(243, 156, 17)},
        {"into", 8, 13, QColor(200, 200, 200)},
        {"wifi_home", 20, 20, QColor(200, 200, 200)},
        {"autobuy-selected-day", 20, 20, QColor(243, 156, 17)},
        {"autobuy-normal-day", 20, 20, QColor(210, 210, 210)},
        {"serialize", 32, 28, QColor(37, 191, 160)},
        {"finish", 32, 28, QColor(245, 166, 35)},
        {"loading_cover", 65, 92, QColor(225, 225, 225)},
    };
    // Art another screen registered (or a real file) keeps its look.
    for (const auto& a : art)
      if (ui::ImageStore::named(QString::fromUtf8(a.name)).isNull())
        ui::ImageStore::registerPlaceholder(QString::fromUtf8(a.name), QSizeF(a.width, a.height), a.color);
    return true;
  }();
  Q_UNUSED(done);
}

}  // namespace zq
