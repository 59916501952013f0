#include "reader/ui/ZQReaderArt.h"

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QColor>

namespace zq {

void registerReaderArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::ImageStore;
  // The pop-up menu's entries, light on its dark panel.
  const QColor light(235, 235, 235);
  ImageStore::registerIcons("reader", {
      // name             glyph           colour  w   h   em
      {"zqr_menu_share",  "share",        light,  18, 18, 18},
      {"zqr_menu_detail", "info_outline", light,  18, 18, 18},
  });
  // The loading view's frames: a ring of eight dots in the reader's green, turning.
  for (int i = 1; i <= 8; ++i)
    ImageStore::registerDrawing("reader", QStringLiteral("zqr_loading_%1").arg(i, 2, 10, QLatin1Char('0')),
                                QSizeF(40, 40), art::dotRing(i, 8, QColor(27, 188, 155)));
}

}  // namespace zq
