#include "store/ui/ZQStoreArt.h"

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/rows/ZQRowArt.h"

#include <QColor>

namespace zq {

void registerStoreArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  // The attached recommendation's arrow is the rows' "enter2".
  registerRowArt();
  using ui::Backing;
  using ui::ImageStore;
  using namespace art;
  const QColor blue(90, 150, 230), violet(150, 110, 220), coral(240, 110, 90), topic(80, 80, 80);
  ImageStore::registerIcons("store", {
      // name                      glyph               colour   w   h   em  backing
      // The recommend page's entry row: programmes, premium picks, announcers, reading,
      // collections.
      {"home_list_icon_item",      "radio",            kWhite, 36, 36, 20, Backing::Circle, kGreen},
      {"home_list_icon_boutique",  "diamond",          kWhite, 36, 36, 19, Backing::Circle, kOrange},
      {"home_list_icon_anchor",    "mic",              kWhite, 36, 36, 20, Backing::Circle, coral},
      {"home_list_icon_read",      "menu_book",        kWhite, 36, 36, 19, Backing::Circle, blue},
      {"home_list_icon_listen",    "queue_music",      kWhite, 36, 36, 20, Backing::Circle, violet},
      // The discovery page's entries.
      {"listen_dynamic",           "dynamic_feed",     kWhite, 40, 40, 22, Backing::Circle, kGreen},
      {"hot_anchor",               "mic",              kWhite, 40, 40, 22, Backing::Circle, coral},
      {"read",                     "menu_book",        kWhite, 40, 40, 21, Backing::Circle, blue},
      {"listener_association",     "groups",           kWhite, 40, 40, 22, Backing::Circle, kOrange},
      // The notice strip's close button, on the strip's dark band.
      {"notify_close_normal",      "close",            QColor(255, 255, 255, 220), 36, 36, 18},
      // A topic's share and like buttons; a liked topic's thumb is green.
      {"shareTopic",               "share",            topic,  20, 20, 18},
      {"praise",                   "thumb_up_off_alt", topic,  20, 20},
      {"praised",                  "thumb_up",         kGreen, 20, 20},
  });
  // Pictures before their covers load: the grid's, the topics' wide ones, the
  // discovery page's activity buttons.
  const auto cover = [](const char* name, const QSizeF& size, const char* glyph) {
    ImageStore::registerDrawing("store", QString::fromLatin1(name), size, coverPlaceholder(glyph));
  };
  cover("grid_bg_338x170", QSizeF(169, 85), "headphones");
  cover("loading_cover_big", QSizeF(360, 119), "headphones");
  cover("find_defaul", QSizeF(170, 85), "local_activity");
}

}  // namespace zq
