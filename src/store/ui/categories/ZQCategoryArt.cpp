#include "store/ui/categories/ZQCategoryArt.h"

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/segments/ZQSegmentBarArt.h"

namespace zq {

void registerCategoryArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  registerSegmentBarArt();
  using ui::Backing;
  using ui::ImageStore;
  using namespace art;
  const QColor faint(255, 255, 255, 150);
  ImageStore::registerIcons("categories", {
      // name                          glyph            colour   w   h   em  backing
      // The recommend segment's mark.
      {"subclassification_hot_icon",   "whatshot",      kOrange, 12, 12, 13},
      // The radio header's tiles: the downloads tile, and a category's icon while it
      // loads, on the header's dark picture.
      {"mine_download",                "file_download", kWhite,  36, 36, 20, Backing::Circle, kGreen},
      {"radio_default",                "radio",         faint,   36, 36, 30},
  });
  // A category's picture while it loads.
  ImageStore::registerDrawing("categories", QStringLiteral("category_default"), QSizeF(36, 36),
                              coverPlaceholder("category"));
  // The radio header's picture behind the tiles: a dark slate, lighter at the top.
  ImageStore::registerFaces("categories", {
      // name                    w    h    fill                  radius border fill's end
      {"hot_anchor_list_top_bg", 375, 375, QColor(72, 78, 94),   0,     {},    QColor(50, 54, 66)},
  });
}

}  // namespace zq
