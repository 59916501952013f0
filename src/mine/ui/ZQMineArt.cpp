#include "mine/ui/ZQMineArt.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "store/ui/categories/ZQCategoryArt.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

void registerMineArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  // The downloads entry's picture is the radio header's tile; the collection pictures, the
  // member mark and the avatar placeholder are the collection screens'.
  registerCategoryArt();
  registerListenCollectionArt();
  using ui::Backing;
  using ui::ImageStore;
  using namespace art;
  const QColor books(92, 160, 230), programmes(240, 140, 70), lists(230, 95, 110), bought(245, 180, 50);
  ImageStore::registerIcons("mine", {
      // name                 glyph              colour  w   h   em  backing
      // The entries of the tab's first section, tiles like the downloads one.
      {"publish_book",        "menu_book",       kWhite, 36, 36, 20, Backing::Circle, books},
      {"uploading_program",   "mic",             kWhite, 36, 36, 20, Backing::Circle, programmes},
      {"collect_ listen",     "queue_music",     kWhite, 36, 36, 20, Backing::Circle, lists},
      {"mine_list_icon_pay",  "shopping_bag",    kWhite, 36, 36, 20, Backing::Circle, bought},
  });
  // The small red dot on a "更多" button.
  ImageStore::registerDrawing("mine", QStringLiteral("tips_bg"), QSizeF(8, 8), [](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 53, 48));
    p.drawEllipse(r);
  });
}

}  // namespace zq
