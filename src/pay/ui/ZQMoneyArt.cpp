#include "pay/ui/ZQMoneyArt.h"

#include <QColor>

#include "platform/ui/ImageStore.h"

namespace zq {

void registerMoneyArt() {
  static const bool done = [] {
    const ui::ImageStore::PlaceholderArt art[] = {
        {"icon_redeem_ticket", 61, 34, QColor(243, 156, 17)},
        {"icon_coupons_exchange", 18, 18, QColor(243, 156, 17)},
        {"into", 8, 13, QColor(200, 200, 200)},
        {"loading_cover", 84, 112, QColor(226, 232, 230)},
        {"serialize", 32, 15, QColor(37, 191, 160)},
        {"finish", 32, 15, QColor(243, 156, 17)},
        {"wifi_home", 20, 20, QColor(200, 200, 200)},
    };
    // Art another area registered (or real files) stays as it is.
    for (const auto& a : art) {
      const QString name = QString::fromUtf8(a.name);
      if (ui::ImageStore::named(name).isNull()) ui::ImageStore::registerPlaceholder(name, QSizeF(a.width, a.height), a.color);
    }
    return true;
  }();
  (void)done;
}

}  // namespace zq
