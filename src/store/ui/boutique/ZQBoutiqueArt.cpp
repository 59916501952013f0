#include "store/ui/boutique/ZQBoutiqueArt.h"

#include "platform/foundation/Paths.h"
#include "platform/ui/ImageStore.h"

namespace zq {

void registerBoutiqueArt() {
  static const bool done = [] {
    ui::ImageStore::registerPlaceholders({
        {"boutique_nev_bg", 375, 64, QColor(0, 0, 0, 90)},
        {"boutique_list_icon_loading", 22, 22, QColor(243, 156, 17)},
        {"boutique_list_point-0", 120, 60, QColor(255, 255, 255, 200)},
        {"nev_icon_list_card", 22, 22, QColor(255, 255, 255)},
        {"nev_icon_list_cover", 22, 22, QColor(255, 255, 255)},
        {"list_icon_high_definition", 36, 36, QColor(243, 156, 17)},
        {"list_icon_original", 36, 36, QColor(243, 156, 17)},
        {"list_icon_blockbuster", 36, 36, QColor(243, 156, 17)},
        {"list_icon_left_slide", 14, 14, QColor(255, 255, 255)},
        {"list_icon_broadcast", 14, 14, QColor(135, 135, 135)},
        {"loading_cover", 84, 112, QColor(226, 232, 230)},
    });
    return true;
  }();
  Q_UNUSED(done);
}

QString boutiqueIntroduceBackdropPath() { return Paths::resource(QStringLiteral("recommended_list_vague.png")); }

}  // namespace zq
