#include "widgets/ui/rows/ZQRowArt.h"

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QColor>

namespace zq {

void registerRowArt() {
  static bool done = false;
  if (done) return;
  done = true;
  // The book rows' "into", "more_icon", "new_prompt", cover placeholder and corner marks
  // are common art.
  registerCommonArt();
  using ui::ImageStore;
  using namespace art;
  ImageStore::registerIcons("rows", {
      // name         glyph                     colour                 w   h   em
      {"choose",      "radio_button_unchecked", QColor(200, 200, 200), 16, 16, 18},
      {"pitchon",     "radio_button_checked",   kGreen,                16, 16, 18},
      {"check",       "check",                  kGreen,                20, 20, 20},
      {"enter2",      "chevron_right",          QColor(168, 168, 168), 14, 14, 18},
  });
  // The download row's recommend button: an orange outline, filled while pressed.
  ImageStore::registerFaces("rows", {
      // name                     w   h   fill     radius border
      {"recommend_button",        55, 30, kWhite,  4,     kOrange},
      {"recommend_click_button",  55, 30, kOrange, 4,     kOrange},
  });
  // The whole stars of a rating: highlighted ones and the plain ones after them.
  const QColor red(245, 80, 60), plain(214, 214, 214);
  ImageStore::registerDrawing("rows", QStringLiteral("star_level_red"), QSizeF(11, 10), star(Star::Full, red, plain));
  ImageStore::registerDrawing("rows", QStringLiteral("star_level_gray"), QSizeF(11, 10), star(Star::Empty, red, plain));
  ImageStore::registerDrawing("rows", QStringLiteral("star_grade"), QSizeF(11, 10), star(Star::Full, kOrange, plain));
  ImageStore::registerDrawing("rows", QStringLiteral("star_grade_gray"), QSizeF(11, 10), star(Star::Empty, kOrange, plain));
}

}  // namespace zq
