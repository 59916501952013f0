#include "store/ui/boutique/ZQBoutiqueArt.h"

#include "platform/foundation/Paths.h"
#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QPainter>

namespace zq {

void registerBoutiqueArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::ImageStore;
  using namespace art;
  const QColor soft(255, 255, 255, 128), grey(135, 135, 135);
  ImageStore::registerIcons("boutique", {
      // name                         glyph            colour   w   h   em
      // The bar's switch between the picture and the list: it shows where it leads.
      {"nev_icon_list_card",          "view_agenda",   kWhite,  22, 22},
      {"nev_icon_list_cover",         "view_carousel", kWhite,  22, 22},
      // The introduction: high definition, genuine, big productions; the swipe hint.
      {"list_icon_high_definition",   "hd",            kOrange, 36, 36, 34},
      {"list_icon_original",          "verified",      kOrange, 36, 36, 32},
      {"list_icon_blockbuster",       "theaters",      kOrange, 36, 36, 32},
      {"list_icon_left_slide",        "chevron_left",  soft,    14, 14, 18},
      // A list row's play count; the spinner shown while the pictures drag past their end.
      {"list_icon_broadcast",         "headset",       grey,    14, 14},
      {"boutique_list_icon_loading",  "autorenew",     kOrange, 22, 22},
  });
  // The strip behind the bar over the pictures: dark at the top, clear at its foot, so
  // the bar's white title and buttons read on any cover.
  ImageStore::registerFaces("boutique", {
      // name             w    h   fill                 radius border fill's end
      {"boutique_nev_bg", 375, 64, QColor(0, 0, 0, 110), 0,    {},    QColor(0, 0, 0, 0)},
  });
  // The first-visit hint: a finger and an arrow pointing up to the bar's switch button,
  // which shows beside the picture's top right corner.
  ImageStore::registerDrawing("boutique", QStringLiteral("boutique_list_point-0"), QSizeF(120, 60),
                              [](QPainter& p, const QRectF& r) {
                                const double u = r.height() / 60;
                                const QRectF arrow(r.right() - 58 * u, r.top() + 14 * u, 26 * u, 26 * u);
                                ui::IconFont::draw(p, QStringLiteral("north_east"), arrow, 26 * u, kWhite);
                                const QRectF hand(r.right() - 94 * u, r.top() + 24 * u, 34 * u, 34 * u);
                                ui::IconFont::draw(p, QStringLiteral("touch_app"), hand, 34 * u, kWhite);
                              });
}

QString boutiqueIntroduceBackdropPath() { return Paths::resource(QStringLiteral("recommended_list_vague.png")); }

}  // namespace zq
